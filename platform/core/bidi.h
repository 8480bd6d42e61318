#pragma once

#include <QString>
#include <QStringView>

namespace ivra {

// Unicode isolates for pieces composed into a sentence: a Latin name inside Arabic (or an Arabic
// one inside English) keeps its own letter order and does not carry the sentence's punctuation
// to its side, and it no longer decides the direction of a sentence that starts with it.
inline constexpr QChar kFirstStrongIsolate = QChar(0x2068);
inline constexpr QChar kLeftToRightIsolate = QChar(0x2066);
inline constexpr QChar kPopDirectionalIsolate = QChar(0x2069);

// The piece in an isolate whose direction follows its own first strong letter (names, titles).
[[nodiscard]] QString isolated(const QString &piece);
// The piece in a left-to-right isolate: formulas, grades and numbers with signs, which read left
// to right in every language.
[[nodiscard]] QString isolatedLtr(const QString &piece);
// text with every placeholder (such as "{x}") replaced by the isolated value.
[[nodiscard]] QString fillIsolated(QString text, QStringView placeholder, const QString &value);

} // namespace ivra
