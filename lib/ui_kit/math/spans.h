#pragma once

#include <QString>

#include <optional>

namespace ivra::kit::mathtext {

// Finds the math spans of an answer text ($…$, $$…$$, \(…\), \[…\]) outside code spans and
// replaces each by its marked conversion; the text between spans gets the stray-command pass.
// Nothing when a span cannot be converted (nesting or growth beyond any real formula).
[[nodiscard]] std::optional<QString> convertSpans(const QString &text);

// Position of the "$" that closes the single-dollar span opened at `open`, if any.
[[nodiscard]] std::optional<qsizetype> closingDollar(const QString &text, qsizetype open);

// The marked conversion of the content of one math span.
[[nodiscard]] std::optional<QString> mathToMarked(QStringView span);

} // namespace ivra::kit::mathtext
