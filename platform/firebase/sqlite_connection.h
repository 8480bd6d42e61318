#pragma once

#include <core/error.h>

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace ivra::firebase {

// One named SQLite connection owned by one service; statements take bound parameters only.
class SqliteConnection {
public:
    explicit SqliteConnection(QString filePath);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Opens the file and brings its schema to the latest version: migrations[i] takes a
    // database at version i to version i + 1 (PRAGMA user_version).
    [[nodiscard]] Result<void> open(const std::vector<QStringList> &migrations);
    [[nodiscard]] bool isOpen() const { return m_open; }

    // Runs one statement with its parameters bound in order (a null text binds as empty text).
    [[nodiscard]] Result<QSqlQuery> exec(const QString &sql, const QVariantList &parameters = {}) const;
    // Runs fn inside a transaction, committed when fn succeeds.
    [[nodiscard]] Result<void> transaction(const std::function<Result<void>()> &fn) const;
    // Rewrites the file with only its live rows and empties its write-ahead log, so no byte of a
    // deleted row stays on disk.
    [[nodiscard]] Result<void> compact() const;

private:
    QString m_path;
    QString m_connectionName;
    bool m_open = false;
};

} // namespace ivra::firebase
