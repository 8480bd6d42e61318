#pragma once

#include <backend/app_handle.h>
#include <backend/records/recording_record.h>
#include <ui_kit/sheets/edit_sheet.h>

#include <QWidget>

namespace ivra::lectures {

// The rename-or-delete sheet of one recording. Deleting removes the document and then its audio
// chunks in app's storage.
class EditorRecordingWidget final : public QWidget {
    Q_OBJECT
public:
    EditorRecordingWidget(QWidget *parent, backend::AppHandle app, const backend::RecordingRecord &record);

    [[nodiscard]] kit::IvraEditSheet *sheet() const { return m_sheet; }

private:
    kit::IvraEditSheet::TextController *m_text;
    kit::IvraEditSheet *m_sheet;
};

} // namespace ivra::lectures
