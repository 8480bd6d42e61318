#pragma once

#include <QString>

namespace ivra::study {

// The library tab's texts; "{x}" in a text is replaced by x.
[[nodiscard]] QString libraryText(const QString &key, const QString &x = {});

} // namespace ivra::study
