#pragma once

#include "recording_item.h"

#include <lectures/api/recording_sheet.h>

#include <backend/app_handle.h>
#include <backend/records/recording_record.h>
#include <ui_kit/lists/paged_feed.h>

#include <QWidget>

namespace ivra::shell {
class FFParameters;
}

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::lectures {

class IvraRecordingsView;

// The student's lecture recordings, newest first: the recordings tab (inShell, no back button)
// and the route "recordinglist". The live window grows by 25 up to 100 and pauses while the page
// is hidden.
class RecordinglistWidget final : public QWidget {
    Q_OBJECT
public:
    using Feed = kit::IvraPagedFeed<backend::RecordingRecord>;

    static constexpr int kPageSize = 25;
    static constexpr int kMaximum = 100;

    // The recordings of session's student are listed from app's store; recorder is asked for the
    // recording service when the student records a lecture. The device feels the taps, the clock
    // times the entrance.
    RecordinglistWidget(QWidget *parent, firebase::FirebaseApp &app, backend::Session &session, RecorderSource recorder,
        bool inShell, ui::Device &device, const Clock &clock, media::Media &media);
    ~RecordinglistWidget() override;

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, firebase::FirebaseApp &app,
        backend::Session &session, RecorderSource recorder, ui::Device &device, const Clock &clock,
        media::Media &media);

    [[nodiscard]] IvraRecordingsView *view() const { return m_view; }
    [[nodiscard]] bool feedActive() const { return m_active; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncActive();
    void refresh();
    [[nodiscard]] const backend::RecordingRecord *record(int index) const;
    void open(int index);
    QCoro::Task<> recordLecture();
    QCoro::Task<> edit(backend::RecordingRecord record);

    backend::AppHandle m_app;
    backend::Session &m_session;
    RecorderSource m_recorder;
    ui::Device &m_device;
    media::Media &m_media; // whose save dialog a shared lecture's PDF is kept with
    Feed m_feed;
    IvraRecordingItemBuilder m_items;
    IvraRecordingsView *m_view = nullptr;
    bool m_active = false;
};

} // namespace ivra::lectures
