#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace ivra::test {

// What stands at a path, a link itself rather than its target: 'f'ile, 'l'ink, 'p'ipe,
// 'd'irectory, 'c'haracter device, or '-' for nothing.
inline char kindAt(const QString &path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    return S_ISREG(info.st_mode) ? 'f'
        : S_ISLNK(info.st_mode)  ? 'l'
        : S_ISFIFO(info.st_mode) ? 'p'
        : S_ISDIR(info.st_mode)  ? 'd'
        : S_ISCHR(info.st_mode)  ? 'c'
                                 : '?';
}

// Writes bytes to a new or emptied file at path; false when it cannot.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file's bytes, empty when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ivra::test
