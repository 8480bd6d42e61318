/*
 * Runs a queue of weakly held views: the timer or a caller ends the current one through
 * hideCurrent(), which then starts the next.
 */
#include "message_lane.h"

#include "message_view.h"

namespace ivra::ui {

MessageLane::MessageLane(QObject *parent)
    : QObject(parent)
    , m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &Timer::timeout, this, &MessageLane::hideCurrent);
}

void MessageLane::enqueue(MessageView *view)
{
    m_queue.emplace_back(view);
    if (!m_current)
        showNext();
}

void MessageLane::hideCurrent()
{
    // After an early hide, a timer left running would also hide a successor that has no duration,
    // since showNext() does not restart it then.
    m_timer.stop();
    if (MessageView *view = std::exchange(m_current, nullptr))
        view->disappear();
    showNext();
}

void MessageLane::place()
{
    if (m_current)
        m_current->place();
}

void MessageLane::showNext()
{
    // Views destroyed while queued read as null and are passed over.
    while (!m_current && !m_queue.empty()) {
        m_current = m_queue.front();
        m_queue.pop_front();
    }
    if (!m_current)
        return;
    m_current->appear();
    if (m_current->durationMs() > 0)
        m_timer.start(m_current->durationMs());
}

} // namespace ivra::ui
