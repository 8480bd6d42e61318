#pragma once

#include <core/error.h>

#include <QString>

namespace ivra::firebase {

// A storage object name in its one normal form: "/" separated, no leading "/", no empty or "."
// segments. A name that could leave the storage folder (a ".." segment, a backslash, a NUL) or
// names nothing is refused with "invalid-argument".
[[nodiscard]] Result<QString> normalizeObjectName(const QString &path);

} // namespace ivra::firebase
