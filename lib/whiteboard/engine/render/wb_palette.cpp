/*
 * Makes a palette from one brand colour, then answers ink roles and shades notice gradients from
 * it. The soft tint is fixed when the palette is made, while the gradient is mixed from the brand
 * at each call.
 */
#include "wb_palette.h"

namespace ivra::whiteboard {

namespace {

QColor lerp(const QColor &a, const QColor &b, double t)
{
    // Each channel is rounded by itself: 200 mixed 0.45 of the way towards 11 is 114.95, so 115.
    const auto mix = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

} // namespace

QColor withAlpha(QColor color, double factor)
{
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

WbPalette WbPalette::fromBrand(const QColor &brand)
{
    WbPalette palette;
    palette.brand = brand;
    palette.brandSoft = withAlpha(brand, 0.1);
    return palette;
}

QColor WbPalette::of(InkColor role) const
{
    switch (role) {
    case InkColor::ink:
        return ink;
    case InkColor::brand:
        return brand;
    case InkColor::red:
        return red;
    case InkColor::green:
        return green;
    case InkColor::blue:
        return blue;
    case InkColor::orange:
        return orange;
    }
    return ink;
}

QLinearGradient WbPalette::noticeGradient(const QRectF &rect, Qt::LayoutDirection direction) const
{
    const bool rtl = direction == Qt::RightToLeft;
    // Right to left swaps the sides of both ends, so the dark stop at 0 stays where reading
    // starts.
    QLinearGradient gradient(rtl ? rect.topRight() : rect.topLeft(), rtl ? rect.bottomLeft() : rect.bottomRight());
    gradient.setColorAt(0, lerp(brand, kWbNoticeShade, 0.45));
    gradient.setColorAt(1, brand);
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

} // namespace ivra::whiteboard
