#pragma once

#include <core/error.h>

#include <QString>

#include <optional>

namespace ivra::firebase {

// Paths are ids joined by "/": an odd number of them names a collection, an even number a
// document. Each check returns the refusal (code "invalid-argument"), or nothing when valid.
[[nodiscard]] std::optional<Error> documentPathError(const QString &path);
[[nodiscard]] std::optional<Error> collectionPathError(const QString &path);
// One id, as added to a path: not empty and without "/".
[[nodiscard]] std::optional<Error> idError(const QString &id);

[[nodiscard]] QString lastSegment(const QString &path);
[[nodiscard]] QString parentPath(const QString &path);
// parent + "/" + id, built in one allocation (query results make one per document).
[[nodiscard]] QString childPath(const QString &parent, const QString &id);

// 20 characters of [A-Za-z0-9] from the system's secure random source.
[[nodiscard]] QString autoId();

} // namespace ivra::firebase
