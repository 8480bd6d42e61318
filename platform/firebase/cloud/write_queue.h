#pragma once

#include <firebase/sqlite_connection.h>

#include <core/error.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace ivra::firebase {

// The writes not yet acknowledged by the document service, in the order they were made, kept in
// SQLite so they survive a restart. Each is the service's Write message as bytes, with the user
// it is sent for and when it was made (µs since the epoch; 0 when a queue from before kept none).
class WriteQueue {
public:
    struct Entry {
        qint64 id = 0;
        QString uid;
        QByteArray write;
        qint64 madeAtMicros = 0;
    };

    explicit WriteQueue(const QString &filePath);

    [[nodiscard]] Result<qint64> push(const QString &uid, const QByteArray &write, qint64 madeAtMicros);
    [[nodiscard]] Result<std::vector<Entry>> all() const;
    [[nodiscard]] Result<void> remove(qint64 id);

private:
    [[nodiscard]] Result<void> ensureOpen() const;

    mutable SqliteConnection m_db;
};

} // namespace ivra::firebase
