#pragma once

#include <backend/records/recording_record.h>
#include <shell/media/flutter_flow_timer_controller.h>
#include <shell/widgets/model.h>

#include <QPointer>

#include <optional>

namespace ivra::lectures {

class RecordingBottomsheetCopyWidget;

// What the sheet shows, in the order the conditions are tested.
enum class RecordingPhase { Saving, Idle, Paused, Interrupted, Listening };

[[nodiscard]] RecordingPhase recordingPhase(bool saving, bool started, bool paused, bool interrupted);
// For badges and buttons an interrupted recording behaves like a paused one.
[[nodiscard]] inline bool showsAsPaused(RecordingPhase phase)
{
    return phase == RecordingPhase::Paused || phase == RecordingPhase::Interrupted;
}

class RecordingBottomsheetCopyModel final : public shell::FlutterFlowModel<RecordingBottomsheetCopyWidget> {
public:
    // The recording's time runs on clock.
    explicit RecordingBottomsheetCopyModel(const Clock &clock)
        : m_clock(clock)
    {
    }

    bool started = false;
    bool saving = false;
    bool paused = false;
    bool busy = false;
    qint64 timerMilliseconds = 0;
    QPointer<shell::FlutterFlowTimerController> timerController;
    std::optional<backend::RecordingRecord> recordingRecord;

    void initState(QWidget *context) override;
    void dispose() override;

private:
    const Clock &m_clock;
};

} // namespace ivra::lectures
