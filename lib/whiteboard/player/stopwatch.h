#pragma once

#include <core/clock.h>

namespace ivra::whiteboard {

// Elapsed time on a clock that can be stopped and started again, keeping what it has.
class Stopwatch {
public:
    explicit Stopwatch(const Clock &clock)
        : m_time(clock)
    {
    }

    void start()
    {
        if (!m_running) {
            m_running = true;
            m_startedAt = m_time.elapsedMs();
        }
    }
    void stop()
    {
        if (m_running) {
            m_banked += m_time.elapsedMs() - m_startedAt;
            m_running = false;
        }
    }
    void reset()
    {
        m_banked = 0;
        m_startedAt = m_time.elapsedMs();
    }
    [[nodiscard]] qint64 elapsedMs() const { return m_banked + (m_running ? m_time.elapsedMs() - m_startedAt : 0); }
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    const Clock &m_time;
    bool m_running = false;
    qint64 m_startedAt = 0;
    qint64 m_banked = 0;
};

} // namespace ivra::whiteboard
