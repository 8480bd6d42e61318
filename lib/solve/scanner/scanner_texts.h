#pragma once

#include <QString>

namespace ivra::solve {

// The scanner's interface texts by key in the interface language.
[[nodiscard]] QString scannerText(const QString &key);

} // namespace ivra::solve
