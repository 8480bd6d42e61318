#pragma once

#include "error.h"

#include <QByteArray>
#include <QString>

namespace ivra {

namespace codes {
inline const QString kFailedPrecondition = QStringLiteral("failed-precondition");
inline const QString kOutOfRange = QStringLiteral("out-of-range");
} // namespace codes

// Reads a file that another program writes, or that anyone may have swapped for something else:
// only a regular file, opened without blocking (a FIFO at the path would hold the open until a
// writer comes, a device never ends), and at most maxBytes of it. Fails with "not-found" when
// nothing is there, "failed-precondition" for what is not a regular file, "out-of-range" for a
// file larger than maxBytes and "unavailable" for one that cannot be read.
// A link at path is read through unless refused; refused, it fails with "failed-precondition".
enum class OutsideLinks { follow, refuse };
[[nodiscard]] Result<QByteArray> readOutsideFile(
    const QString &path, qint64 maxBytes, OutsideLinks links = OutsideLinks::follow);

// The first maxBytes of such a file, fewer when it is shorter; a longer file is no failure.
[[nodiscard]] Result<QByteArray> readOutsideFileStart(const QString &path, qint64 maxBytes);

} // namespace ivra
