/*
 * Presets the controller's stopwatch, then turns its signals into label text and callbacks. The
 * constructor sets the first text itself, so onChanged is not called for it; later values go
 * through showTime. Without a stopwatch the label stays at the formatted initial time.
 */
#include "flutter_flow_timer.h"

#include "flutter_flow_timer_controller.h"

#include <algorithm>

namespace ivra::shell {

FlutterFlowTimer::FlutterFlowTimer(FlutterFlowTimerParams params, QWidget *parent)
    : QLabel(parent)
    , m_params(std::move(params))
    , m_controller(m_params.controller)
    , m_lastMs(m_params.initialTime)
{
    if (!m_params.getDisplayTime)
        m_params.getDisplayTime = [](qint64 ms) { return StopWatchTimer::displayTime(ms, {}); };
    setAlignment(m_params.textAlign);
    setFont(m_params.style.font);
    if (m_params.style.color.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, m_params.style.color);
        setPalette(palette);
    }
    StopWatchTimer *timer = m_controller ? m_controller->timer() : nullptr;
    if (!timer) {
        setText(m_params.getDisplayTime(m_params.initialTime));
        return;
    }
    // Stops a stopwatch that was already running. Its rawTimeChanged signal comes before the
    // connections below, so this widget does not report the preset as a change.
    timer->setPresetTime(m_params.initialTime);
    setText(m_params.getDisplayTime(timer->rawTime()));
    connect(timer, &StopWatchTimer::rawTimeChanged, this, [this](qint64 ms) {
        // The floor of 1 prevents a division by zero. With 1000, going from 1950 to 2050 changes
        // the quotient from 1 to 2 and marks a refresh; 2050 to 2150 does not.
        const qint64 interval = std::max(1, m_params.updateStateInterval);
        showTime(ms, ms / interval != m_lastMs / interval);
    });
    connect(timer, &StopWatchTimer::ended, this, [this] {
        if (m_params.onEnded)
            m_params.onEnded();
    });
    connect(m_controller, &ChangeNotifier::changed, this, [this] {
        if (m_controller && m_controller->timer())
            showTime(m_controller->timer()->rawTime(), true);
    });
}

void FlutterFlowTimer::showTime(qint64 ms, bool refresh)
{
    m_lastMs = ms;
    const QString text = m_params.getDisplayTime(ms);
    setText(text);
    if (m_params.onChanged)
        m_params.onChanged(ms, text, refresh);
}

} // namespace ivra::shell
