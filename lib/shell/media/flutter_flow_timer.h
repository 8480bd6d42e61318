#pragma once

#include <i18n/text_style.h>

#include <QLabel>
#include <QPointer>

#include <functional>

namespace ivra::shell {

class FlutterFlowTimerController;

struct FlutterFlowTimerParams {
    qint64 initialTime = 0; // ms the stopwatch starts from
    FlutterFlowTimerController *controller = nullptr;
    // Default: StopWatchTimer::displayTime with every part.
    std::function<QString(qint64 ms)> getDisplayTime;
    int updateStateInterval = 1000; // ms
    // (milliseconds, display text, whether this tick crossed a multiple of updateStateInterval)
    std::function<void(qint64, const QString &, bool)> onChanged;
    std::function<void()> onEnded;
    i18n::IvraTextStyle style;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
};

// The stopwatch's time as text. Presets the controller's stopwatch to initialTime; on each tick
// shows getDisplayTime of the value and reports it to onChanged, and so again, marked for
// refresh, whenever the controller notifies; onEnded when a count-down runs out.
class FlutterFlowTimer final : public QLabel {
    Q_OBJECT
public:
    FlutterFlowTimer(FlutterFlowTimerParams params, QWidget *parent);

private:
    void showTime(qint64 ms, bool refresh);

    FlutterFlowTimerParams m_params;
    QPointer<FlutterFlowTimerController> m_controller;
    qint64 m_lastMs = 0;
};

} // namespace ivra::shell
