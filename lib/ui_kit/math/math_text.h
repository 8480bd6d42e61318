#pragma once

#include <QString>

namespace ivra::kit {

// LaTeX-style math inside an answer text rewritten as readable Unicode text (x², ½, α, √x);
// everything outside math spans and code stays as written. Each subscript without a Unicode
// form stands between U+E000 and U+E001 so a view can draw it smaller. Returns the input
// unchanged when it holds no "\" or "$", or when it cannot be converted.
[[nodiscard]] QString ivraMathMarked(const QString &text);

// The plain form of marked text: each marked subscript becomes "_b", or "_(i+1)" when it is
// more than letters and digits.
[[nodiscard]] QString ivraMathUnmark(const QString &marked);

// ivraMathUnmark(ivraMathMarked(text)): the form for copying, sharing and sending on.
[[nodiscard]] QString ivraMathPlain(const QString &text);

} // namespace ivra::kit
