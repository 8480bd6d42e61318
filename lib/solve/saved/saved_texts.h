#pragma once

#include <QString>

namespace ivra::solve {

// The saved solutions' own texts in the interface language, by key ("title", "search", ...);
// "{x}" in a text stands for a value the caller fills in.
[[nodiscard]] QString savedText(const QString &key);

} // namespace ivra::solve
