#include "own_file.h"

#include "clock.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace ivra {

namespace {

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

Result<QString> moveAside(const QString &path)
{
    const QString stem = path + QStringLiteral(".broken-") + clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; taken(aside); ++n)
        aside = stem + u'-' + QString::number(n);
    if (!renamed(path, aside))
        return unavailable(path, QStringLiteral("could not move it aside to %1 (%2)").arg(aside, systemReason()));
    return aside;
}

} // namespace ivra
