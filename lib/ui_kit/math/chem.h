#pragma once

#include <QString>

namespace ivra::kit::mathtext {

// Chemical formula of \ce / \pu (inner braces already removed): counts as subscripts, charges
// as superscripts, reaction arrows as arrows.
[[nodiscard]] QString chem(const QString &formula);

} // namespace ivra::kit::mathtext
