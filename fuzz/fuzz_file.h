#pragma once

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// Targets that read a file put the input there first: the file at path, replaced by the input's
// bytes; false when it cannot be opened for writing.
inline bool writeFuzzInput(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    return true;
}
