#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace ivra::i18n {

// Right to left when more than 40 % of the words that hold a strong letter start (at their
// first strong letter) with a right-to-left one; absent when no word holds one, so the
// caller keeps the ambient direction.
[[nodiscard]] std::optional<Qt::LayoutDirection> ivraTextDirection(const QString &text);

// Whether the text may be revealed letter by letter: only in a left-to-right context and only
// when no code point belongs to a script whose letters join (Arabic, Hebrew to Mongolian, and
// the presentation forms).
[[nodiscard]] bool ivraLettersStandAlone(Qt::LayoutDirection ambient, const QString &text);

} // namespace ivra::i18n
