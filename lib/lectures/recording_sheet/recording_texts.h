#pragma once

#include <QString>

namespace ivra::lectures::recording {

// The recording sheet's texts in the interface language, by key ("title", "rec", ...).
[[nodiscard]] QString _x(const QString &key);

// The tips dialog's texts ("tips", "near", ...).
[[nodiscard]] QString _tip(const QString &key);

// What the sheet tells the student when a start or a stop did not go as planned ("no_mic", ...).
[[nodiscard]] QString _notice(const QString &key);

} // namespace ivra::lectures::recording
