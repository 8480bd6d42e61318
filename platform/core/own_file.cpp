#include "own_file.h"

#include "clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace ivra {

namespace {

const QString kAsideMark = QStringLiteral(".broken-");
constexpr QFileDevice::Permissions kOwnerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

Error unavailable(const QString &path, const QString &reason)
{
    return Error { codes::kUnavailable, path + QStringLiteral(": ") + reason, {} };
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Anything at the path, a dangling link included.
bool taken(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool renamed(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

Result<void> replaceFile(const QString &path, const QByteArray &contents)
{
    // QSaveFile would write beside a link's target and rename over the target.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(contents) != contents.size() || !file.flush())
        return unavailable(path, file.errorString());
    if (::fsync(file.handle()) != 0)
        return unavailable(path, systemReason());
    if (!renamed(file.fileName(), path))
        return unavailable(path, systemReason());
    file.setAutoRemove(false); // it would remove whatever takes the side name next
    return {};
}

Result<void> createOwnFile(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if (::lstat(name.constData(), &info) == 0 && !S_ISDIR(info.st_mode) && ::unlink(name.constData()) != 0)
        return unavailable(path, systemReason());
    // New only: should anything take the name again meanwhile, a link included, the open fails
    // rather than use it.
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return unavailable(path, file.errorString());
    return {};
}

bool isOwnFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink() && info.ownerId() == uint(::geteuid());
}

Result<void> ensureOwnFolder(const QString &dir)
{
    QFileInfo info(dir);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(dir, kOwnerOnlyFolder);
        info.refresh();
    }
    if (!info.exists() || !info.isDir())
        return unavailable(dir, QStringLiteral("cannot be made a folder"));
    if (!isOwnFolder(info))
        return Error { QStringLiteral("permission-denied"), dir + QStringLiteral(": belongs to someone else"), {} };
    if (info.permissions() != kOwnerOnlyFolder && !QFile::setPermissions(dir, kOwnerOnlyFolder))
        return unavailable(dir, QStringLiteral("cannot be closed to others"));
    return {};
}

Result<QString> moveAside(const QString &path)
{
    const QString stem = path + kAsideMark + clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; taken(aside); ++n)
        aside = stem + u'-' + QString::number(n);
    if (!renamed(path, aside))
        return unavailable(path, QStringLiteral("could not move it aside to %1 (%2)").arg(aside, systemReason()));
    return aside;
}

Result<void> removeMovedAside(const QString &path)
{
    const QFileInfo at(path);
    // moveAside's names only: "<name>.broken-<yyyyMMdd-HHmmss>", maybe numbered.
    const QRegularExpression name(
        u'^' + QRegularExpression::escape(at.fileName() + kAsideMark) + QStringLiteral("\\d{8}-\\d{6}(-\\d+)?$"));
    Result<void> result;
    const QDir folder = at.absoluteDir();
    for (const QString &entry :
        folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.match(entry).hasMatch())
            continue;
        const QByteArray aside = QFile::encodeName(folder.filePath(entry));
        struct stat info { };
        if (::lstat(aside.constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (::unlink(aside.constData()) != 0 && result)
            result = unavailable(folder.filePath(entry), systemReason());
    }
    return result;
}

} // namespace ivra
