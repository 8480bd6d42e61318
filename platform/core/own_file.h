#pragma once

#include "error.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace ivra {

// Files the program keeps for itself at paths where anything may have been put: a link, a FIFO,
// a folder, a file it could not read.

// Writes contents as a new owner-only file beside path, then renames it over path: whatever is
// there (a link, a FIFO, a device node) is replaced, never written through or followed, and a
// reader sees the old file or the new one whole. A folder at path is not replaced.
[[nodiscard]] Result<void> replaceFile(const QString &path, const QByteArray &contents);

// Opens a new owner-only (0600) file at path for writing. What was at path goes first (a file, a
// link rather than what it names, a FIFO), and the open only ever creates: nothing is written
// through a link or into a file that was there. A folder at path fails.
[[nodiscard]] Result<void> createOwnFile(QFile &file, const QString &path);

// A real folder of this user, not a link: nobody else can swap what is in it.
[[nodiscard]] bool isOwnFolder(const QFileInfo &info);

// Creates the folder owner-only (0700) when missing, its parents as needed, and takes everyone
// else's access away when it is ours; fails ("permission-denied") for a link or another user's
// folder at dir, ("unavailable") for anything else there that is no folder.
[[nodiscard]] Result<void> ensureOwnFolder(const QString &dir);

// Moves what is at path (a file, a link rather than its target, a folder) to
// "<path>.broken-<yyyyMMdd-HHmmss>", numbered "-2", "-3", ... when taken; the new path.
[[nodiscard]] Result<QString> moveAside(const QString &path);

// Removes what moveAside set aside from path: the files and links (a link itself, never what it
// names). A folder set aside stays, as nothing written at path went into it. Fails with the first
// one that could not go, having tried them all.
[[nodiscard]] Result<void> removeMovedAside(const QString &path);

} // namespace ivra
