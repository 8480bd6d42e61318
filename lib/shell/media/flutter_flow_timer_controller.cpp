/*
 * Forwards start and stop to one owned stopwatch and notifies afterwards, so listeners read the
 * changed state. Once dispose has cleared the pointer, these calls return early.
 */
#include "flutter_flow_timer_controller.h"

namespace ivra::shell {

FlutterFlowTimerController::FlutterFlowTimerController(StopWatchMode mode, const Clock &clock, QObject *parent)
    : ChangeNotifier(parent)
    , m_timer(new StopWatchTimer(mode, clock, this))
{
}

void FlutterFlowTimerController::onStartTimer()
{
    if (!m_timer)
        return;
    m_timer->onStartTimer();
    notifyListeners();
}

void FlutterFlowTimerController::onStopTimer()
{
    if (!m_timer)
        return;
    m_timer->onStopTimer();
    notifyListeners();
}

void FlutterFlowTimerController::dispose()
{
    if (!m_timer)
        return;
    m_timer->onStopTimer();
    // Later: dispose may run inside one of the stopwatch's own signals.
    m_timer->deleteLater();
    // The object lives on until the event loop deletes it, so the pointer is cleared here to make
    // timer() null at once.
    m_timer = nullptr;
}

} // namespace ivra::shell
