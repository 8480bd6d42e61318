#pragma once

#include "stop_watch_timer.h"

#include <core/change_notifier.h>

#include <QPointer>

namespace ivra::shell {

// Owns one stopwatch on clock; starting and stopping it notify listeners (the timer widget
// refreshes).
class FlutterFlowTimerController final : public ChangeNotifier {
    Q_OBJECT
public:
    FlutterFlowTimerController(StopWatchMode mode, const Clock &clock, QObject *parent);

    // Null after dispose().
    [[nodiscard]] StopWatchTimer *timer() const { return m_timer; }
    [[nodiscard]] bool isRunning() const { return m_timer && m_timer->isRunning(); }

    void onStartTimer();
    void onStopTimer();
    // Stops and releases the stopwatch; the controller does nothing afterwards.
    void dispose();

private:
    QPointer<StopWatchTimer> m_timer;
};

} // namespace ivra::shell
