#pragma once

#include <QColor>

namespace ivra::kit {

// A colour from its 0xAARRGGBB value, at compile time, so palettes and style headers are data.
[[nodiscard]] constexpr QColor argb(quint32 value)
{
    return QColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF), int(value >> 24));
}

// The kit's palette, named by role. A colour more than one feature paints lives here; one that
// only a single screen uses lives in a style header beside that screen.
inline constexpr QColor kNavy = argb(0xFF1A237E); // text on white, button label default
inline constexpr QColor kDeepNavy = argb(0xFF0B1247); // backdrop start, the dark pages
inline constexpr QColor kIndigo = argb(0xFF3949AB); // backdrop end, links
inline constexpr QColor kPeriwinkle = argb(0xFF5C6BFF); // emblem, glows, sheen
inline constexpr QColor kCyan = argb(0xFF3FD0FF);
inline constexpr QColor kPink = argb(0xFFFF7AB6);
inline constexpr QColor kGold = argb(0xFFFFD36E);
inline constexpr QColor kGreen = argb(0xFF2FB36E); // success
inline constexpr QColor kRed = argb(0xFFB3261E); // error
inline constexpr QColor kAmber = argb(0xFFFFB020);
inline constexpr QColor kMint = argb(0xFF7CF0B0); // highlights on the dark pages, right answers
inline constexpr QColor kDanger = argb(0xFFE5484D); // destructive actions, recording, failures
inline constexpr QColor kCoral = argb(0xFFFF8A8A); // errors written on the dark pages
inline constexpr QColor kInk = argb(0xFF22242A); // body text on white
inline constexpr QColor kGrey = argb(0xFF8A90A0); // secondary text and chevrons on white
inline constexpr QColor kHairline = argb(0xFFE3E6F0); // tile borders and tracks on white
inline constexpr QColor kLavender = argb(0xFFEEF0FF); // chip and soft button fills
inline constexpr QColor kMintFill = argb(0xFFE9F8F0); // the right answer's box

// Black and white at an alpha of 0..255: the shades, scrims and veils the screens lay over.
[[nodiscard]] constexpr QColor blackAt(int alpha)
{
    return QColor(0, 0, 0, alpha);
}

[[nodiscard]] constexpr QColor whiteAt(int alpha)
{
    return QColor(255, 255, 255, alpha);
}

// The colour at a fractional alpha (0..1), as the screens give their translucent whites.
[[nodiscard]] inline QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The colour as a style sheet writes it, for the few widgets Qt styles from a sheet.
[[nodiscard]] inline QString cssColour(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace ivra::kit
