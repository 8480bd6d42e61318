#include "sqlite_compact.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ivra::firebase {

namespace {

Error compactError(const QString &what)
{
    return Error { QStringLiteral("internal"), QStringLiteral("Compacting the database: ") + what, {} };
}

// Copies the log into the file and truncates it to nothing; fails while a reader holds it.
Result<void> emptyLog(const QSqlDatabase &db)
{
    QSqlQuery checkpoint(db);
    if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        return compactError(checkpoint.lastError().text());
    // A database without a log answers as one with nothing to copy.
    if (checkpoint.next() && checkpoint.value(0).toInt() != 0)
        return compactError(QStringLiteral("the log is in use"));
    return {};
}

} // namespace

Result<void> compactSqlite(const QSqlDatabase &db)
{
    if (Result<void> emptied = emptyLog(db); !emptied)
        return emptied;
    QSqlQuery vacuum(db);
    if (!vacuum.exec(QStringLiteral("VACUUM")))
        return compactError(vacuum.lastError().text());
    // VACUUM wrote the fresh pages through the log.
    return emptyLog(db);
}

} // namespace ivra::firebase
