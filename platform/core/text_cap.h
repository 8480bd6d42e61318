#pragma once

#include <QString>

namespace ivra {

// text cut to at most maxUnits UTF-16 code units, never leaving half of a surrogate pair.
[[nodiscard]] QString capText(QString text, qsizetype maxUnits);

} // namespace ivra
