#pragma once

#include <QString>

namespace ivra::kit {

// The text trimmed and cut to at most 600 UTF-16 code units, never inside a surrogate pair;
// callers add their own ellipsis.
[[nodiscard]] QString ivraPreview(const QString &text);

} // namespace ivra::kit
