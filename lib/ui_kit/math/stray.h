#pragma once

#include <QString>

namespace ivra::kit::mathtext {

// Converts the common commands an answer writes outside any math span (\pi, \times, 90\circ,
// \text{...}); every other command stays as typed, and runs holding code stay untouched.
[[nodiscard]] QString strayToPlain(const QString &run);

} // namespace ivra::kit::mathtext
