#pragma once

#include <core/clock.h>

#include <QObject>
#include <QString>

namespace ivra::shell {

enum class StopWatchMode { countUp, countDown };

// A stopwatch on the clock it is given: counts up from, or down to zero from, its preset time
// while running and reports the value on every tick. The value comes from elapsed clock time, so
// a count-down ends exactly on time however the ticks fall.
class StopWatchTimer final : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 100;

    // Which parts displayTime shows.
    struct DisplayParts {
        bool hours = true;
        bool minute = true;
        bool second = true;
        bool milliSecond = true;
    };

    StopWatchTimer(StopWatchMode mode, const Clock &clock, QObject *parent);

    // Stops and starts over from presetMs.
    void setPresetTime(qint64 presetMs);
    void onStartTimer();
    void onStopTimer();

    [[nodiscard]] StopWatchMode mode() const { return m_mode; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] qint64 rawTime() const;

    // "HH:mm:ss.SS" with the parts left out that parts switches off; without hours the minutes
    // are the whole minutes (600,000 ms is "10:00" as minutes and seconds), with them the minutes
    // within the hour. SS is hundredths.
    [[nodiscard]] static QString displayTime(qint64 ms, DisplayParts parts);

Q_SIGNALS:
    void rawTimeChanged(qint64 ms);
    // A count-down reached zero and stopped.
    void ended();

private:
    void scheduleTick();
    void onTick();
    [[nodiscard]] qint64 elapsedMs() const;

    StopWatchMode m_mode;
    const Clock &m_clock;
    qint64 m_presetMs = 0;
    bool m_running = false;
    qint64 m_bankedMs = 0; // elapsed before the latest start
    qint64 m_startedAt = 0; // clock time of the latest start
    Timer m_tick;
};

} // namespace ivra::shell
