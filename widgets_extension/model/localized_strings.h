#pragma once

#include <QString>

#include <optional>

namespace ivra::widgets {

// The program's string table: the text of key in a language ("en", "ar", "es", "fr", "hi",
// "zh", "tr", "de"); none for another language, an unknown key or an empty entry.
[[nodiscard]] std::optional<QString> localizedStringIn(const QString &language, const QString &key);

} // namespace ivra::widgets
