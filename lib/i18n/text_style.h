#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace ivra::i18n {

// A text style of the hand-written screens and the theme. The QFont carries the family,
// weight, italics, decoration, letter spacing (QFont::AbsoluteSpacing: pixels, kept to 1/64 px)
// and a whole-pixel size, because Qt fonts take whole pixels; fontSize keeps the exact logical
// size for layout math. Line height is a multiple of fontSize, as the screens give it.
struct IvraTextStyle {
    QFont font;
    double fontSize = 14;
    std::optional<double> height; // absent: the font's own line spacing
    QColor color; // invalid: the surrounding text's colour
};

} // namespace ivra::i18n
