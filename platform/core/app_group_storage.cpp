/*
 * Keeps the members of an app group in JSON object files, one for texts and one for reload
 * counters. A write goes through setMember(), which checks the id, reads the whole object, moves
 * an unreadable file out of the way, changes one member and writes everything back. Reads share
 * readObject() with it, so trouble with a file looks like an empty group, while writes report
 * their failures to the caller. Nothing read is cached: each call works out the path and opens the
 * file again.
 */
#include "app_group_storage.h"

#include "log.h"
#include "outside_file.h"
#include "own_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <core/core_log.h>

#include <limits>

namespace ivra {

namespace {

QString g_sharedDir;

Error failure(const QString &code, const QString &message)
{
    return Error { code, message, {} };
}

// What a group file holds. A missing file is an empty group; so is a damaged one, which the next
// write replaces, one in a folder that is not ours, and what was not read (a link, what is not a
// regular file, a file too large): the next write moves that aside first.
struct GroupObject {
    ValueMap members;
    bool refused = false;
};

GroupObject readObject(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // A folder that does not exist yet passes this check and ends as kNotFound below; only an
    // existing folder of another user stops here. The result is not marked refused, because
    // ensureOwnFolder() in writeObject() decides whether a write may go on.
    if (folder.exists() && !isOwnFolder(folder)) {
        log(lcCore(), QStringLiteral("Shared storage folder belongs to someone else, not read: ") + folder.filePath());
        return {};
    }
    const Result<QByteArray> read = readOutsideFile(path, AppGroupStorage::kMaxFileBytes, OutsideLinks::refuse);
    if (!read) {
        // No file is the normal state before the first write, so it is not logged.
        if (read.error().code == codes::kNotFound)
            return {};
        log(lcCore(), QStringLiteral("Shared storage file not read, starting empty: ") + read.error().message);
        // Only this result sets refused; unparsable text below leaves it false and is simply
        // overwritten.
        return { {}, true };
    }
    const std::optional<Value> parsed = Value::parseJson(*read);
    if (parsed && parsed->isMap())
        return { parsed->toMap() };
    log(lcCore(), QStringLiteral("Shared storage file is unreadable, starting empty: ") + path);
    return {};
}

Result<void> writeObject(const QString &path, const ValueMap &object)
{
    // Checked before the file is touched, so a folder that cannot be made ours fails the write
    // with nothing changed.
    if (Result<void> folder = ensureOwnFolder(QFileInfo(path).absolutePath()); !folder)
        return folder;
    return replaceFile(path, Value(object).toJsonText().toUtf8());
}

} // namespace

AppGroupStorage::AppGroupStorage(QString groupId)
    : m_groupId(std::move(groupId))
{
}

bool AppGroupStorage::isValidGroupId(const QString &groupId)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // "." and ".." pass the pattern but name folders, not files.
    return pattern.match(groupId).hasMatch() && groupId != QLatin1String(".") && groupId != QLatin1String("..");
}

QString AppGroupStorage::sharedDir()
{
    // Looked up on every call, so setSharedDir() also redirects storages that already exist.
    if (!g_sharedDir.isEmpty())
        return g_sharedDir;
    const QString fromEnvironment = qEnvironmentVariable("IVRA_SHARED_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ivraai-shared");
}

void AppGroupStorage::setSharedDir(const QString &dir)
{
    g_sharedDir = dir;
}

Result<void> AppGroupStorage::prepareSharedDir()
{
    return ensureOwnFolder(sharedDir());
}

QString AppGroupStorage::filePath() const
{
    return sharedDir() + u'/' + m_groupId + QStringLiteral(".json");
}

QString AppGroupStorage::reloadFilePath() const
{
    return sharedDir() + u'/' + m_groupId + QStringLiteral(".reload");
}

Result<void> AppGroupStorage::setMember(const QString &path, const QString &key, Value value)
{
    // Comes before the first use of path, which was built from the unchecked id.
    if (!isValid())
        return failure(QStringLiteral("invalid-argument"), QStringLiteral("Invalid app group id: ") + m_groupId);
    GroupObject object = readObject(path);
    if (object.refused) {
        // If the move fails, the write is given up and the old file stays where it is.
        const Result<QString> aside = moveAside(path);
        if (!aside)
            return aside.error();
        log(lcCore(), QStringLiteral("Shared storage file moved aside to ") + *aside);
    }
    // The other members were read above and go back with this one, since the write replaces the
    // whole file.
    object.members.insert(key, std::move(value));
    return writeObject(path, object.members);
}

Result<void> AppGroupStorage::setString(const QString &key, const QString &value)
{
    return setMember(filePath(), key, value);
}

std::optional<QString> AppGroupStorage::string(const QString &key) const
{
    if (!isValid())
        return std::nullopt;
    const ValueMap object = readObject(filePath()).members;
    const Value *value = object.find(key);
    return value && value->isString() ? std::optional(value->toString()) : std::nullopt;
}

Result<void> AppGroupStorage::requestReload(const QString &kind)
{
    // Any change is a request: past the largest counter (the file is anyone's) it starts again.
    const qint64 count = reloadCount(kind);
    // A stored 4 becomes 5, and a kind without a counter goes from 0 to 1. The largest value
    // restarts at 1 because adding to it would overflow. An invalid group reads as 0 here, and
    // setMember() then returns the error.
    return setMember(reloadFilePath(), kind, count == std::numeric_limits<qint64>::max() ? 1 : count + 1);
}

qint64 AppGroupStorage::reloadCount(const QString &kind) const
{
    if (!isValid())
        return 0;
    return readObject(reloadFilePath()).members.value(kind).toInt();
}

} // namespace ivra
