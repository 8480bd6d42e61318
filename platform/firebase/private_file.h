#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QString>

namespace ivra::firebase {

// Small secrets of the install (signing key, session, device token) live in files only the
// owner may read or write. One larger than this, not a regular file, or a link at the path is
// not read (readOutsideFile's failures, a link's "failed-precondition").
inline constexpr qint64 kMaxPrivateFileBytes = 1024 * 1024;
[[nodiscard]] Result<QByteArray> readPrivateFile(const QString &path);
[[nodiscard]] Result<void> writePrivateFile(const QString &path, const QByteArray &contents);
bool removePrivateFile(const QString &path);
// For a database that holds secrets: creates the file empty and owner-only when missing, and
// takes away everyone else's access, to it and to its journals, when it was left open to them.
[[nodiscard]] Result<void> keepFileOwnerOnly(const QString &path);

// Bytes from the operating system's secure random source.
[[nodiscard]] QByteArray secureRandomBytes(int count);
// Text of count characters from [A-Za-z0-9], drawn from the secure source.
[[nodiscard]] QString secureRandomId(int count);

} // namespace ivra::firebase
