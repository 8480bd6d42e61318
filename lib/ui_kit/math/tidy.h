#pragma once

#include <QString>

namespace ivra::kit::mathtext {

// Last pass over one converted span: precomposed letters, single spaces, no spaces inside
// brackets or before commas, trimmed.
[[nodiscard]] QString tidy(const QString &text);

} // namespace ivra::kit::mathtext
