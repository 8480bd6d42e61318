#pragma once

#include <QString>

namespace ivra::lectures {

// The recordings list's own texts in the interface language, by key ("title", "search", ...).
[[nodiscard]] QString recordingsText(const QString &key);

} // namespace ivra::lectures
