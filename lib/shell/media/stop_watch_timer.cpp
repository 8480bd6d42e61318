/*
 * Works out the time from clock readings instead of counting ticks, so late ticks do not add up to
 * an error. Elapsed time is the banked amount plus, while running, the span since the latest
 * start; stopping moves that span into the bank. A single-shot timer is armed again after each
 * tick until the stopwatch stops or a count-down reaches zero.
 */
#include "stop_watch_timer.h"

#include <algorithm>

namespace ivra::shell {

namespace {

QString twoDigits(qint64 n)
{
    // Two is the minimum width: 5 gives 05, while 123 stays 123.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

StopWatchTimer::StopWatchTimer(StopWatchMode mode, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_clock(clock)
    , m_tick(this)
{
    m_tick.setSingleShot(true);
    connect(&m_tick, &Timer::timeout, this, &StopWatchTimer::onTick);
}

void StopWatchTimer::setPresetTime(qint64 presetMs)
{
    m_tick.stop();
    m_running = false;
    m_presetMs = presetMs;
    m_bankedMs = 0;
    // Sent after the whole state is reset, so a slot that reads rawTime() gets the new preset.
    Q_EMIT rawTimeChanged(rawTime());
}

void StopWatchTimer::onStartTimer()
{
    if (isRunning())
        return;
    // The start time and the running flag must be set before scheduleTick, which reads rawTime()
    // for a count-down.
    m_startedAt = m_clock.elapsedMs();
    m_running = true;
    scheduleTick();
}

void StopWatchTimer::onStopTimer()
{
    if (!isRunning())
        return;
    // Must come before the flag is cleared, or the current run would be lost. With 2000 banked and
    // a run from 5000 to 5300, the bank becomes 2300.
    m_bankedMs = elapsedMs();
    m_running = false;
    m_tick.stop();
}

qint64 StopWatchTimer::elapsedMs() const
{
    return isRunning() ? m_bankedMs + m_clock.elapsedMs() - m_startedAt : m_bankedMs;
}

qint64 StopWatchTimer::rawTime() const
{
    if (m_mode == StopWatchMode::countUp)
        return m_presetMs + elapsedMs();
    // A late tick can find more time elapsed than was preset, as in 1000 - 1030 = -30. The clamp
    // turns this into the 0 that onTick tests for.
    return std::max<qint64>(0, m_presetMs - elapsedMs());
}

void StopWatchTimer::scheduleTick()
{
    // A count-down's last tick lands exactly on zero.
    const qint64 untilNext = m_mode == StopWatchMode::countDown ? std::min<qint64>(kTickMs, rawTime()) : kTickMs;
    // With 40 ms left, a count-down waits 40 ms instead of the usual 100.
    m_tick.start(int(untilNext));
}

void StopWatchTimer::onTick()
{
    const qint64 value = rawTime();
    if (m_mode == StopWatchMode::countDown && value == 0) {
        // Banks exactly the preset, however late the tick, so rawTime() stays 0 after stopping.
        // The state is settled before the signals, so a slot may preset and start the stopwatch
        // again.
        m_bankedMs = m_presetMs;
        m_running = false;
        Q_EMIT rawTimeChanged(0);
        Q_EMIT ended();
        return;
    }
    // Armed before the signal: a slot that stops the stopwatch then cancels this tick too, instead
    // of having it armed afterwards.
    scheduleTick();
    Q_EMIT rawTimeChanged(value);
}

QString StopWatchTimer::displayTime(qint64 ms, DisplayParts parts)
{
    // With every part on, 3,723,450 ms becomes 01:02:03.45. A separator is added just when the
    // next smaller part is shown as well.
    QString text;
    if (parts.hours) {
        text += twoDigits(ms / 3'600'000);
        if (parts.minute)
            text += QLatin1Char(':');
    }
    if (parts.minute) {
        const qint64 minutes = ms / 60'000;
        text += twoDigits(parts.hours ? minutes % 60 : minutes);
        if (parts.second)
            text += QLatin1Char(':');
    }
    if (parts.second) {
        text += twoDigits(ms / 1000 % 60);
        if (parts.milliSecond)
            text += QLatin1Char('.');
    }
    if (parts.milliSecond)
        text += twoDigits(ms % 1000 / 10);
    return text;
}

} // namespace ivra::shell
