/*
 * Steps through a timeline: reload() fetches it and goes back to its first entry, schedule() arms
 * the timer for the next one, and advance() moves on when it fires. entryChanged comes after the
 * index and timer are set, so a receiver can read entry() and nextDate() at once.
 */
#include "widget_slot.h"

#include <limits>

namespace ivra::widgets {

WidgetSlot::WidgetSlot(IvraPlacement placement, QObject *parent)
    : QObject(parent)
    , m_placement(std::move(placement))
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &Timer::timeout, this, &WidgetSlot::advance);
    reload();
}

std::optional<QDateTime> WidgetSlot::nextDate() const
{
    if (m_index + 1 < m_timeline.entries.size())
        return m_timeline.entries.at(m_index + 1).date;
    return std::nullopt;
}

void WidgetSlot::reload()
{
    const QDateTime now = clock().now();
    m_timeline = IvraProvider { kind().provider }.timeline(now, QTimeZone::systemTimeZone());
    m_index = 0;
    schedule();
    Q_EMIT entryChanged();
}

void WidgetSlot::advance()
{
    ++m_index;
    // The last entry of a timeline that ends asks for the next timeline, which starts with it.
    if (m_index + 1 >= m_timeline.entries.size() && m_timeline.policy == IvraReloadPolicy::atEnd) {
        // reload() schedules and signals by itself, hence the return.
        reload();
        return;
    }
    schedule();
    Q_EMIT entryChanged();
}

void WidgetSlot::schedule()
{
    m_timer.stop();
    const std::optional<QDateTime> next = nextDate();
    if (!next)
        return;
    // A date already past waits 0 ms; the upper bound keeps the value within the timer's int.
    const qint64 wait = std::clamp<qint64>(clock().now().msecsTo(*next), 0, std::numeric_limits<int>::max());
    m_timer.start(int(wait));
}

} // namespace ivra::widgets
