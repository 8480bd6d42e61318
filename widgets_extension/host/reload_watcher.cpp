/*
 * Turns a change in the shared folder into reload signals: start() fills the table of last seen
 * counters, and a directory change makes check() compare the stored counters with it, so an
 * unrelated write there signals nothing.
 */
#include "reload_watcher.h"

#include "widgets_log.h"

#include <model/payload.h>
#include <model/timeline.h>

namespace ivra::widgets {

ReloadWatcher::ReloadWatcher(QObject *parent)
    : QObject(parent)
    , m_storage(QString::fromLatin1(kAppGroupId))
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ReloadWatcher::check);
}

void ReloadWatcher::start()
{
    const QString dir = AppGroupStorage::sharedDir();
    // The app may not have run yet: the folder must exist to be watched.
    if (Result<void> prepared = AppGroupStorage::prepareSharedDir(); !prepared)
        log(lcWidgets(), prepared.error().message);
    if (!m_watcher.directories().contains(dir))
        m_watcher.addPath(dir);
    // Read after the watch begins, so a counter raised once this loop is done still brings a
    // check().
    for (const IvraWidgetKind &kind : ivraWidgetKinds())
        m_counts.insert(kind.kind, m_storage.reloadCount(kind.kind));
}

void ReloadWatcher::check()
{
    for (const IvraWidgetKind &kind : ivraWidgetKinds()) {
        const qint64 count = m_storage.reloadCount(kind.kind);
        if (count == m_counts.value(kind.kind))
            continue;
        // Remembered before the signal, so a check() run by a receiver does not report the same
        // raise again.
        m_counts.insert(kind.kind, count);
        Q_EMIT reloadRequested(kind.kind);
    }
}

} // namespace ivra::widgets
