#include "clock_animation_driver.h"

namespace ivra {

ClockAnimationDriver::ClockAnimationDriver()
{
    connect(&m_frame, &Timer::timeout, this, [this] { advance(); });
}

qint64 ClockAnimationDriver::elapsed() const
{
    return clock().elapsedMs() - m_startMs;
}

void ClockAnimationDriver::start()
{
    m_startMs = clock().elapsedMs();
    m_frame.start(kFrameMs);
    QAnimationDriver::start();
}

void ClockAnimationDriver::stop()
{
    m_frame.stop();
    QAnimationDriver::stop();
}

} // namespace ivra
