#pragma once

#include <QColor>

namespace ivra::kit {

// The kit's palette, named by role.
inline const QColor kNavy = QColor::fromRgba(0xFF1A237E); // text on white, button label default
inline const QColor kDeepNavy = QColor::fromRgba(0xFF0B1247); // backdrop start
inline const QColor kIndigo = QColor::fromRgba(0xFF3949AB); // backdrop end
inline const QColor kPeriwinkle = QColor::fromRgba(0xFF5C6BFF); // emblem, glows, sheen
inline const QColor kCyan = QColor::fromRgba(0xFF3FD0FF);
inline const QColor kPink = QColor::fromRgba(0xFFFF7AB6);
inline const QColor kGold = QColor::fromRgba(0xFFFFD36E);
inline const QColor kGreen = QColor::fromRgba(0xFF2FB36E); // success
inline const QColor kRed = QColor::fromRgba(0xFFB3261E); // error
inline const QColor kAmber = QColor::fromRgba(0xFFFFB020);

// The colour at a fractional alpha (0..1), as the screens give their translucent whites.
[[nodiscard]] inline QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace ivra::kit
