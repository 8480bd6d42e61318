#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace ivra::base {

// The answer texts' patterns and trimming follow the rules of the language the app was first
// written in, which differ from PCRE's and QString's in small ways that change results on real
// AI text (no-break spaces, "\r", a trailing line break before "$"). These helpers keep them.

// Compiles an ECMAScript-style pattern: "\s" and "\S" use the wider whitespace set, "." stops at
// "\r", U+2028 and U+2029 as well as "\n", "$" means the very end and "[^]" matches anything.
[[nodiscard]] QRegularExpression ecmaRegex(QStringView source, bool ignoreCase = false);

// Whitespace removed by trimming: ASCII controls 9-13, space, U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
[[nodiscard]] bool isTrimSpace(char16_t c);
[[nodiscard]] QString trimSpace(QStringView text);

} // namespace ivra::base
