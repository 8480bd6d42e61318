#pragma once

#include <QString>

namespace ivra::kit::sheets {

// The sheets' and dialogs' own texts in the interface language, by key ("options", "rename",
// "cancel", ...).
[[nodiscard]] QString _x(const QString &key);

} // namespace ivra::kit::sheets
