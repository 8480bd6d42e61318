#include "ticker.h"

#include "ticker_mode.h"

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
    , m_frame(this)
{
    m_frame.setSingleShot(true);
    connect(&m_frame, &Timer::timeout, this, &Ticker::onFrame);
    if (QWidget *owner = nearestWidget(parent))
        bindTo(owner);
}

Ticker::~Ticker()
{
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
    m_frame.stop();
    m_active = true;
    if (m_targetMs >= 0)
        m_settling.emplace();
    else
        m_settling.reset();
    m_bankedMs = 0;
    m_resumedAt = clock().elapsedMs();
    m_muted = m_owner && !TickerMode::isEnabled(m_owner);
    if (!m_muted)
        scheduleFrame();
}

void Ticker::stop()
{
    m_bankedMs = elapsedMs();
    m_active = false;
    m_settling.reset();
    m_frame.stop();
}

qint64 Ticker::elapsedMs() const
{
    return isTicking() ? m_bankedMs + (clock().elapsedMs() - m_resumedAt) : m_bankedMs;
}

void Ticker::refreshMode()
{
    setMuted(m_owner && !TickerMode::isEnabled(m_owner));
}

void Ticker::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    if (muted) {
        m_bankedMs = elapsedMs();
        m_muted = true;
        m_frame.stop();
        return;
    }
    m_muted = false;
    m_resumedAt = clock().elapsedMs();
    if (m_active)
        scheduleFrame();
}

void Ticker::scheduleFrame()
{
    const qint64 elapsed = elapsedMs();
    qint64 next = kFrameMs;
    if (m_targetMs > elapsed)
        next = std::min<qint64>(next, m_targetMs - elapsed);
    m_frame.start(int(next));
}

void Ticker::onFrame()
{
    // A subtree moved under a switched-off ancestor is caught here, a frame late at most.
    refreshMode();
    if (!isTicking())
        return;
    QPointer self(this);
    Q_EMIT tick(elapsedMs());
    if (self && isTicking() && !m_frame.isActive())
        scheduleFrame();
}

} // namespace ivra::ui
