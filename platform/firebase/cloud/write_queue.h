#pragma once

#include <firebase/sqlite_connection.h>

#include <core/error.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ivra::firebase {

// The writes not yet acknowledged by the document service, in the order they were made, kept in
// SQLite so they survive a restart. Each is the service's Write message as bytes, with the user
// it is sent for and when it was made (µs since the epoch; 0 when a queue from before kept none).
// A batch about to be sent is marked on its first write with the guard it is sent again with
// when its outcome is unknown, and the id of its last write.
class WriteQueue {
public:
    struct Entry {
        qint64 id = 0;
        QString uid;
        QByteArray write;
        qint64 madeAtMicros = 0;
        std::optional<QByteArray> guard; // the service's Precondition message
        qint64 batchLast = 0;
    };

    explicit WriteQueue(const QString &filePath);

    [[nodiscard]] Result<qint64> push(const QString &uid, const QByteArray &write, qint64 madeAtMicros);
    [[nodiscard]] Result<std::vector<Entry>> all() const;
    // An empty guard takes the mark away.
    [[nodiscard]] Result<void> setGuard(qint64 id, const QByteArray &guard, qint64 batchLast);
    [[nodiscard]] Result<void> remove(const std::vector<qint64> &ids);
    // Rewrites the file and empties its log, so no byte of a removed write stays on disk.
    [[nodiscard]] Result<void> compact();

private:
    [[nodiscard]] Result<void> ensureOpen() const;

    QString m_path;
    mutable SqliteConnection m_db;
};

} // namespace ivra::firebase
