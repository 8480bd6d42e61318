#pragma once

#include "recording_bottomsheet_copy_model.h"

#include <ui/device/wake_lock_hold.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace ivra::backend {
class Session;
}
namespace ivra::kit {
class IvraSheetFrame;
}
namespace ivra::shell {
class FlutterFlowTimer;
}
namespace ivra::ui {
class Device;
}

namespace ivra::lectures {

class LectureRecordingService;
class RecBadge;
class RecorderOrb;

// The sheet on which a student records a lecture: it creates the lecture's "recording" document,
// drives the recording service, shows the time and the phase, and on "Stop & make notes" stores
// the length and opens the lecture page. Closing it in any way stops the recording.
class RecordingBottomsheetCopyWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNavigateDelayMs = 700;
    // While it records, the lecture keeps its length so far at least this fresh: a lecture cut
    // by a kill still has one.
    static constexpr qint64 kLengthSaveMs = 30'000;

    // Records with service; the lectures belong to session's student. device feels the taps and
    // keeps the screen on while it records.
    RecordingBottomsheetCopyWidget(LectureRecordingService &service, const backend::Session &session,
        ui::Device &device, QWidget *parent = nullptr);
    ~RecordingBottomsheetCopyWidget() override;

    // The buttons' actions.
    QCoro::Task<> start();
    QCoro::Task<> pauseOrResume();
    QCoro::Task<> stopAndMakeNotes();
    QCoro::Task<> close();
    void openTips();

    [[nodiscard]] RecordingPhase phase() const;
    [[nodiscard]] const RecordingBottomsheetCopyModel &model() const { return *m_model; }
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QString titleText() const;
    // The labels of the buttons on show, and whether each reacts.
    [[nodiscard]] QList<std::pair<QString, bool>> buttons() const;

private:
    QWidget *buildBody();
    void refresh();
    void rebuildButtons();
    void onInterruptedChanged();
    void failStart(const Error &error, const firebase::DocumentRef &lecture);
    void keepLength(qint64 ms);

    LectureRecordingService &m_service;
    const backend::Session &m_session;
    ui::Device &m_device;
    shell::ModelHandle<RecordingBottomsheetCopyModel> m_model;
    RecorderOrb *m_orb = nullptr;
    RecBadge *m_badge = nullptr;
    shell::FlutterFlowTimer *m_time = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_tips = nullptr;
    kit::IvraSheetFrame *m_frame = nullptr;
    QWidget *m_buttons = nullptr;
    QString m_buttonsKey;
    qint64 m_keptLength = 0; // the length last saved while recording
    // The screen stays on from the start until the recording stops or fails, or the sheet goes.
    std::optional<ui::WakeLockHold> m_awake;
};

} // namespace ivra::lectures
