#pragma once

#include <core/clock.h>

namespace ivra::whiteboard {

// Elapsed time on the app clock that can be stopped and started again, keeping what it has.
class Stopwatch {
public:
    void start()
    {
        if (!m_running) {
            m_running = true;
            m_startedAt = clock().elapsedMs();
        }
    }
    void stop()
    {
        if (m_running) {
            m_banked += clock().elapsedMs() - m_startedAt;
            m_running = false;
        }
    }
    void reset()
    {
        m_banked = 0;
        m_startedAt = clock().elapsedMs();
    }
    [[nodiscard]] qint64 elapsedMs() const { return m_banked + (m_running ? clock().elapsedMs() - m_startedAt : 0); }
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    bool m_running = false;
    qint64 m_startedAt = 0;
    qint64 m_banked = 0;
};

} // namespace ivra::whiteboard
