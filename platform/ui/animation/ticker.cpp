/*
 * Measures the running time of one animation, leaving out stretches where its owner's ticker mode
 * is off. Time from finished stretches is banked in m_bankedMs, and the live stretch counts from
 * m_resumedAt. While it ticks it is registered with FrameDriver, which reads targetDueMs and
 * idleDueMs to plan its frames and calls onFrame, which emits tick.
 */
#include "ticker.h"

#include "frame_driver.h"
#include "ticker_mode.h"

#include <core/clock.h>

#include <QWidget>

namespace ivra::ui {

namespace {

QWidget *nearestWidget(QObject *object)
{
    for (; object; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

} // namespace

Ticker::Ticker(QObject *parent)
    : QObject(parent)
{
    if (QWidget *owner = nearestWidget(parent))
        bindTo(owner);
}

Ticker::~Ticker()
{
    FrameDriver::instance().remove(this);
    TickerMode::untrack(this);
}

void Ticker::bindTo(QWidget *owner)
{
    m_owner = owner;
    if (owner)
        TickerMode::track(this);
    else
        TickerMode::untrack(this);
    refreshMode();
}

QWidget *Ticker::owner() const
{
    return m_owner;
}

void Ticker::start()
{
    m_active = true;
    m_idleUntilMs = -1;
    // Only a run with a target holds up a capture; an endless one would keep it waiting for good.
    if (m_targetMs >= 0)
        m_settling.emplace();
    else
        m_settling.reset();
    m_bankedMs = 0;
    m_resumedAt = clock().elapsedMs();
    m_muted = m_owner && !TickerMode::isEnabled(m_owner);
    if (m_muted)
        FrameDriver::instance().remove(this);
    else
        FrameDriver::instance().add(this);
}

void Ticker::stop()
{
    // Banked first, while the ticker still ticks, or the live stretch would be lost.
    m_bankedMs = elapsedMs();
    m_active = false;
    m_idleUntilMs = -1;
    m_settling.reset();
    FrameDriver::instance().remove(this);
}

qint64 Ticker::elapsedMs() const
{
    // With 200 banked, resumed at 1000 and the clock at 1050, this gives 250.
    return isTicking() ? m_bankedMs + (clock().elapsedMs() - m_resumedAt) : m_bankedMs;
}

void Ticker::refreshMode()
{
    setMuted(m_owner && !TickerMode::isEnabled(m_owner));
}

void Ticker::setMuted(bool muted)
{
    // Unmuting twice would move m_resumedAt without banking and lose the time in between.
    if (muted == m_muted)
        return;
    if (muted) {
        m_bankedMs = elapsedMs();
        m_muted = true;
        FrameDriver::instance().remove(this);
        return;
    }
    m_muted = false;
    m_resumedAt = clock().elapsedMs();
    if (m_active)
        FrameDriver::instance().add(this);
}

qint64 Ticker::targetDueMs() const
{
    const qint64 elapsed = elapsedMs();
    // Having no target (-1) also ends here, since elapsed time is not below 0.
    if (!isTicking() || m_targetMs <= elapsed)
        return -1;
    return clock().elapsedMs() + (m_targetMs - elapsed);
}

void Ticker::idleUntil(qint64 elapsedMs)
{
    m_idleUntilMs = elapsedMs;
    if (isTicking())
        FrameDriver::instance().add(this); // a frame already scheduled may be needed no more
}

qint64 Ticker::idleDueMs() const
{
    const qint64 elapsed = elapsedMs();
    if (!isTicking() || m_idleUntilMs <= elapsed)
        return -1;
    return clock().elapsedMs() + (m_idleUntilMs - elapsed);
}

void Ticker::onFrame()
{
    // A subtree moved under a switched-off ancestor is caught here, a frame late at most.
    refreshMode();
    if (!isTicking())
        return;
    const qint64 elapsed = elapsedMs();
    // Frames asked for by other tickers arrive during an idle stretch too and are passed over.
    if (elapsed < m_idleUntilMs)
        return;
    // Cleared before the signal, so a handler can set a new idle stretch that lasts.
    m_idleUntilMs = -1;
    Q_EMIT tick(elapsed);
}

} // namespace ivra::ui
