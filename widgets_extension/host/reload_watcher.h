#pragma once

#include <core/app_group_storage.h>

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>

namespace ivra::widgets {

// Follows the app's reload notices: the app raises a kind's counter in <group>.reload after
// every payload write. The file is replaced by a rename, so the folder is watched, not the
// file; inotify wakes the program only when something changed.
class ReloadWatcher final : public QObject {
    Q_OBJECT
public:
    explicit ReloadWatcher(QObject *parent = nullptr);

    // Remembers the current counters and starts watching.
    void start();
    // Compares the counters with the remembered ones and signals each kind that moved.
    void check();

Q_SIGNALS:
    void reloadRequested(const QString &kind);

private:
    AppGroupStorage m_storage;
    QFileSystemWatcher m_watcher;
    QHash<QString, qint64> m_counts;
};

} // namespace ivra::widgets
