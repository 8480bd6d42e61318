#pragma once

#include <QString>

namespace ivra::whiteboard {

// User-perceived characters: an emoji of several code points counts once.
[[nodiscard]] int graphemeCount(const QString &text);
// The first count grapheme clusters of text (all of it when it has fewer).
[[nodiscard]] QString firstGraphemes(const QString &text, int count);

} // namespace ivra::whiteboard
