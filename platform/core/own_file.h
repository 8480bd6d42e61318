#pragma once

#include "error.h"

#include <QByteArray>
#include <QString>

namespace ivra {

// Files the program keeps for itself at paths where anything may have been put: a link, a FIFO,
// a folder, a file it could not read.

// Writes contents as a new owner-only file beside path, then renames it over path: whatever is
// there (a link, a FIFO, a device node) is replaced, never written through or followed, and a
// reader sees the old file or the new one whole. A folder at path is not replaced.
[[nodiscard]] Result<void> replaceFile(const QString &path, const QByteArray &contents);

// Moves what is at path (a file, a link rather than its target, a folder) to
// "<path>.broken-<yyyyMMdd-HHmmss>", numbered "-2", "-3", ... when taken; the new path.
[[nodiscard]] Result<QString> moveAside(const QString &path);

} // namespace ivra
