/*
 * Turns the sheet's separate flags into one phase by testing them in a fixed order, and creates
 * the recording's timer on the model's clock.
 */
#include "recording_bottomsheet_copy_model.h"

namespace ivra::lectures {

RecordingPhase recordingPhase(bool saving, bool started, bool paused, bool interrupted)
{
    // Tested first: stopAndMakeNotes() clears started before it saves, so the next test would
    // report Idle.
    if (saving)
        return RecordingPhase::Saving;
    if (!started)
        return RecordingPhase::Idle;
    if (paused)
        return RecordingPhase::Paused;
    if (interrupted)
        return RecordingPhase::Interrupted;
    return RecordingPhase::Listening;
}

void RecordingBottomsheetCopyModel::initState(QWidget *context)
{
    timerController = new shell::FlutterFlowTimerController(shell::StopWatchMode::countUp, m_clock, context);
}

void RecordingBottomsheetCopyModel::dispose()
{
    if (timerController)
        timerController->dispose();
}

} // namespace ivra::lectures
