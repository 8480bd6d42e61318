/*
 * Wraps one SQLite connection that Qt keeps in its own registry under a random name; later calls
 * look it up by that name instead of holding a handle. open() must come first, since it registers
 * the connection and then runs the outstanding migrations through exec() and transaction().
 */
#include "sqlite_connection.h"

#include "sqlite_compact.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace ivra::firebase {

namespace {
Error sqlError(const QSqlError &error)
{
    return Error { QStringLiteral("internal"), error.text(), {} };
}
} // namespace

SqliteConnection::SqliteConnection(QString filePath)
    : m_path(std::move(filePath))
    , m_connectionName(QStringLiteral("ivra-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SqliteConnection::~SqliteConnection()
{
    {
        // The inner scope destroys this handle before removeDatabase(), which Qt wants called with
        // no handle or query left on the connection. Passing false keeps the lookup from opening
        // the database.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

Result<void> SqliteConnection::open(const std::vector<QStringList> &migrations)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    if (!db.open())
        return sqlError(db.lastError());
    // This records only that the file opened; whether the migrations succeeded is told by the
    // result of open().
    m_open = true;
    auto version = exec(QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.error();
    int current = version->next() ? version->value(0).toInt() : 0;
    // Anyone can set the header's version: one no migration ever wrote is not our database.
    if (current < 0)
        return Error { QStringLiteral("internal"), QStringLiteral("Unknown database version %1").arg(current), {} };
    // With three migrations, a database at version 1 runs migrations[1] and migrations[2] and ends
    // at 3; one at 3 or above runs none.
    for (; current < int(migrations.size()); ++current) {
        const QStringList &steps = migrations[size_t(current)];
        const int next = current + 1;
        // The version changes in the same transaction as its steps, so a failing step undoes both
        // and the next open() starts again from this migration.
        auto migrated = transaction([&]() -> Result<void> {
            for (const QString &step : steps)
                if (auto r = exec(step); !r)
                    return r.error();
            // PRAGMA takes no bound parameters; the version is our own integer.
            if (auto r = exec(QStringLiteral("PRAGMA user_version = %1").arg(next)); !r)
                return r.error();
            return {};
        });
        if (!migrated)
            return migrated;
    }
    return {};
}

Result<QSqlQuery> SqliteConnection::exec(const QString &sql, const QVariantList &parameters) const
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(sql))
        return sqlError(query.lastError());
    for (const QVariant &parameter : parameters) {
        // A null QString would bind as SQL NULL; our columns keep "no text" as empty text.
        if (parameter.typeId() == QMetaType::QString && parameter.toString().isNull())
            query.addBindValue(QStringLiteral(""));
        else
            query.addBindValue(parameter);
    }
    if (!query.exec())
        return sqlError(query.lastError());
    // The query has run but stands before its first row, so callers need next() before value().
    return query;
}

Result<void> SqliteConnection::transaction(const std::function<Result<void>()> &fn) const
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        return sqlError(db.lastError());
    // SQLite does not nest transactions, so fn must not call transaction() itself.
    Result<void> result = fn();
    if (!result) {
        db.rollback();
        return result;
    }
    if (!db.commit())
        return sqlError(db.lastError());
    return {};
}

Result<void> SqliteConnection::compact() const
{
    // SQLite refuses VACUUM inside a transaction, so this must not be called from the fn given to
    // transaction().
    return compactSqlite(QSqlDatabase::database(m_connectionName, false));
}

} // namespace ivra::firebase
