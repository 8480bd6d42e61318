/*
 * Blends two colours channel by channel on 8-bit ARGB values.
 */
#include "tween.h"

#include <algorithm>
#include <cmath>

namespace ivra::ui {

QColor lerp(const QColor &a, const QColor &b, double t)
{
    // From 0 to 255 at t = 1.2 the raw result is 306, which clamps to 255.
    const auto channel = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    const QRgb ra = a.rgba();
    const QRgb rb = b.rgba();
    return QColor(channel(qRed(ra), qRed(rb)), channel(qGreen(ra), qGreen(rb)), channel(qBlue(ra), qBlue(rb)),
        channel(qAlpha(ra), qAlpha(rb)));
}

} // namespace ivra::ui
