#pragma once

#include <QString>

namespace ivra::lectures {

// The lecture page's own texts in the interface language.
[[nodiscard]] QString lectureText(const QString &key);

} // namespace ivra::lectures
