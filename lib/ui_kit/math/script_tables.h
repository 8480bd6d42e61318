#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace ivra::kit::mathtext {

// Unicode superscript / subscript form of one code point, or 0 when it has none.
[[nodiscard]] char32_t superscriptOf(char32_t c);
[[nodiscard]] char32_t subscriptOf(char32_t c);

// The whole text in script form, or nothing when any code point lacks one.
[[nodiscard]] std::optional<QString> superscriptText(QStringView s);
[[nodiscard]] std::optional<QString> subscriptText(QStringView s);

// "1/2" -> "½"; empty when the fraction has no single character.
[[nodiscard]] QString vulgarFraction(const QString &numeratorSlashDenominator);

// "=" -> "≠"; empty when the relation has no negated character.
[[nodiscard]] QString negationOf(const QString &relation);

// Opening and closing bracket of a matrix environment.
[[nodiscard]] std::optional<std::pair<QString, QString>> matrixBrackets(const QString &environment);

// The precomposed letter for an ASCII letter and a circumflex, tilde, macron, dot or
// diaeresis; a null QChar when Unicode has none (grave and acute are left apart on purpose).
[[nodiscard]] QChar composedLetter(QChar letter, QChar mark);

} // namespace ivra::kit::mathtext
