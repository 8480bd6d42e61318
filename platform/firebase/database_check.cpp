/*
 * Judges whether a project's SQLite files can be used, and can move a bad one out of the way.
 * Existence is tested first, then write permission, then the content, and the first test to fail
 * decides the result. Checking never moves anything by itself: the caller acts on the reports.
 */
#include "database_check.h"

#include "firebase_app.h"
#include <firebase/embedded/account_store.h>
#include <firebase/embedded/embedded_storage.h>

#include <core/clock.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

namespace ivra::firebase {

namespace {

// SQLite keeps these beside a database; a fresh start must not pick up the old ones.
constexpr const char *kCompanions[] = { "-wal", "-shm", "-journal" };

// The mode bits count too: the owner's write bit off means "read-only" even to a user
// (root) whom the system would let write anyway.
bool isWritable(const QFileInfo &info)
{
    return info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);
}

bool passesQuickCheck(const QString &path)
{
    // Qt keeps connections in one global table by name, and adding a name twice replaces the
    // earlier connection, so each check gets its own.
    const QString name = QStringLiteral("ivra-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // This inner block destroys the query and the handle before removeDatabase(), which needs
        // every user of the connection gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // quick_check answers one row "ok", or one row per problem.
            ok = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
                && query.value(0).toString() == QLatin1String("ok") && !query.next();
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

Error folderError(const QString &dir)
{
    return Error { QStringLiteral("internal"), QStringLiteral("Cannot create or write the data folder ") + dir, {} };
}

} // namespace

DatabaseHealth DatabaseCheck::check(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return DatabaseHealth::Missing;
    // Decided before the file is opened, so a read-only database is reported as such even if it is
    // also damaged.
    if (!isWritable(info))
        return DatabaseHealth::ReadOnly;
    return passesQuickCheck(path) ? DatabaseHealth::Ok : DatabaseHealth::Damaged;
}

std::vector<DatabaseReport> DatabaseCheck::checkProject(const QString &projectDir)
{
    std::vector<DatabaseReport> reports;
    for (const QString &path : { FirebaseApp::firestorePathIn(projectDir), AccountStore::pathIn(projectDir),
             EmbeddedStorage::indexPathIn(projectDir) })
        reports.push_back({ path, check(path) });
    return reports;
}

Result<QString> DatabaseCheck::moveAside(const QString &path)
{
    // The clock counts microseconds and Qt takes milliseconds, hence the division. The date is the
    // local one.
    const QString stem = path + QStringLiteral(".broken-")
        + QDateTime::fromMSecsSinceEpoch(clock().nowMicros() / 1000).toString(QStringLiteral("yyyy-MM-dd"));
    QString target = stem;
    // The first file moved on a day has no number; the next ones get -2, then -3.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + u'-' + QString::number(n);
    // The database goes first: if it cannot be moved, its companions stay beside it and nothing
    // has changed.
    if (!QFile::rename(path, target))
        return Error { QStringLiteral("internal"), QStringLiteral("Cannot move ") + path + QStringLiteral(" aside"),
            {} };
    // SQLite finds a log by the database's name plus the suffix, so the companions take the new
    // name too. With "a.sqlite.broken-2024-05-01" goes "a.sqlite.broken-2024-05-01-wal", and
    // commits still in the log stay with the moved file.
    for (const char *suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
    return target;
}

Result<void> DatabaseCheck::ensureWritableFolder(const QString &dir)
{
    if (!QDir().mkpath(dir) || !isWritable(QFileInfo(dir)))
        return folderError(dir);
    // Permission bits do not reveal everything, such as a read-only mount, so a real file is
    // created. QTemporaryFile deletes it when the function returns.
    QTemporaryFile probe(dir + QStringLiteral("/.write-probe-XXXXXX"));
    if (!probe.open())
        return folderError(dir);
    return {};
}

} // namespace ivra::firebase
