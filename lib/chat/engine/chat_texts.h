#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace ivra::chat {

using ChatTextValues = QList<std::pair<QString, QString>>;

// The chat's own texts in the interface language, by key ("hello", "err", ...); each "{name}"
// of values is replaced by its value, entry by entry.
[[nodiscard]] QString _x(const QString &key, const ChatTextValues &values = {});

// The English name of the language code ivraLang gives ("ar" → "Arabic"); "English" for any other.
[[nodiscard]] QString ivraChatLanguageName(const QString &code);

} // namespace ivra::chat
