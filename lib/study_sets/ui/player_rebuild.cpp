/*
 * Folds repeated rebuild requests into one queued call, and strips a widget so that new contents
 * can be built in it.
 */
#include "player_rebuild.h"

#include <QLayout>
#include <QWidget>

namespace ivra::study {

QueuedRefresh::QueuedRefresh(QObject *owner, std::function<void()> refresh)
    : m_owner(owner)
    , m_refresh(std::move(refresh))
{
}

void QueuedRefresh::request()
{
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        m_owner,
        [this] {
            // Cleared first, so a request made during the refresh queues another one.
            m_queued = false;
            m_refresh();
        },
        Qt::QueuedConnection);
}

void clearForRebuild(QWidget *content)
{
    for (QObject *child : content->children())
        if (child->isWidgetType())
            static_cast<QWidget *>(child)->deleteLater();
    // Deleted at once, since a widget that still has a layout refuses a new one.
    delete content->layout();
}

} // namespace ivra::study
