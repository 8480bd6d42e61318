#include "private_file.h"

#include <core/outside_file.h>
#include <core/own_file.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ivra::firebase {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

Result<QByteArray> readPrivateFile(const QString &path)
{
    // A link at the path names someone else's file, which would pass for the secret.
    return readOutsideFile(path, kMaxPrivateFileBytes, OutsideLinks::refuse);
}

Result<void> writePrivateFile(const QString &path, const QByteArray &contents)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Error { QStringLiteral("internal"), QStringLiteral("Cannot create the folder of ") + path, {} };
    // A file of its own renamed over the path: a crash never leaves half a secret, and nothing
    // planted beside it or at it is followed or written through. A local fault, not the network's.
    if (const Result<void> written = replaceFile(path, contents); !written)
        return Error { QStringLiteral("internal"), QStringLiteral("Cannot replace ") + written.error().message, {} };
    return {};
}

bool removePrivateFile(const QString &path)
{
    return QFile::remove(path);
}

Result<void> keepFileOwnerOnly(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Error { QStringLiteral("internal"), QStringLiteral("Cannot create the folder of ") + path, {} };
    QFile file(path);
    // Opened for append, so an existing file keeps its contents; a new one starts owner-only.
    if (!file.open(QIODevice::Append, kOwnerOnly) || !file.setPermissions(kOwnerOnly))
        return Error { QStringLiteral("internal"), file.errorString(), {} };
    // SQLite gives a new journal the database's mode, but one left from before keeps its own.
    for (const char *suffix : { "-wal", "-shm", "-journal" }) {
        QFile journal(path + QLatin1String(suffix));
        if (journal.exists() && !journal.setPermissions(kOwnerOnly))
            return Error { QStringLiteral("internal"), journal.errorString(), {} };
    }
    return {};
}

QByteArray secureRandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(
        reinterpret_cast<quint32 *>(bytes.data()), reinterpret_cast<quint32 *>(bytes.data()) + count / 4);
    for (int i = count / 4 * 4; i < count; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QString secureRandomId(int count)
{
    static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kSize = int(std::size(kAlphabet)) - 1;
    QString id(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        id[i] = QChar(kAlphabet[QRandomGenerator::system()->bounded(kSize)]);
    return id;
}

} // namespace ivra::firebase
