#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>

namespace ivra::kit::mathtext {

// The dollar scanner's and the parser's whitespace: space, tab, line feed, carriage return
// and no-break space, nothing else.
[[nodiscard]] bool isSpaceUnit(QChar c);

// Whitespace as trimming and the regular expressions of the answer texts understand it
// (wider than PCRE's ASCII-only \s: no-break and typographic spaces, line separators).
[[nodiscard]] bool isWhitespace(char32_t c);
[[nodiscard]] QString trimmed(QStringView s);
[[nodiscard]] bool containsWhitespace(QStringView s);

// A regular-expression class matching exactly isWhitespace(); use it where a pattern says \s.
inline const QString kWs = QStringLiteral(
    "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");

[[nodiscard]] inline bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
[[nodiscard]] inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits, ASCII letters, Greek and Latin letters with diacritics.
[[nodiscard]] bool isWordChar(QChar c);

// Calls fn(codePoint, unitsOfThatCodePoint) for each code point; a lone surrogate is its own
// code point, so cutting on these boundaries never splits a pair.
void forEachCodePoint(QStringView s, const std::function<void(char32_t, QStringView)> &fn);
[[nodiscard]] qsizetype codePointCount(QStringView s);

// Replaces each match of re in text by fn(match), like a global replace with a callback.
[[nodiscard]] QString replaceEach(const QString &text, const QRegularExpression &re,
    const std::function<QString(const QRegularExpressionMatch &)> &fn);

} // namespace ivra::kit::mathtext
