#pragma once

#include <backend/app_handle.h>
#include <backend/records/recording_record.h>
#include <ui_kit/sheets/edit_sheet.h>

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::lectures {

// The rename-or-delete sheet of one recording. Deleting removes the document and then its audio
// chunks in app's storage.
class EditorRecordingWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the sheet's taps; nullptr: not felt.
    EditorRecordingWidget(
        QWidget *parent, backend::AppHandle app, const backend::RecordingRecord &record, ui::Haptics *haptics);

    [[nodiscard]] kit::IvraEditSheet *sheet() const { return m_sheet; }

private:
    kit::IvraEditSheet::TextController *m_text;
    kit::IvraEditSheet *m_sheet;
};

} // namespace ivra::lectures
