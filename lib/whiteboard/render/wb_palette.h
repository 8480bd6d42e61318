#pragma once

#include <whiteboard/api/lesson.h>

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace ivra::whiteboard {

// The whiteboard's colours, built once from the app's brand colour.
struct WbPalette {
    QColor paper { 0xFD, 0xFD, 0xFC };
    QColor ink { 0x2B, 0x2D, 0x33 };
    QColor brand;
    QColor brandSoft; // brand at alpha 0.1: key box fill, table header band
    QColor red { 0xE5, 0x48, 0x4D };
    QColor green { 0x2F, 0x9E, 0x62 };
    QColor blue { 0x3B, 0x7D, 0xDD };
    QColor orange { 0xE8, 0x89, 0x0C };
    QColor muted { 0x9A, 0xA0, 0xAA }; // dividers and lesson separators
    QColor dark { 0x17, 0x18, 0x1C };

    [[nodiscard]] static WbPalette fromBrand(const QColor &brand);
    [[nodiscard]] QColor of(InkColor role) const;
    // From the top-start to the bottom-end corner of rect: the brand darkened 45 % towards
    // #0B1247, then the brand.
    [[nodiscard]] QLinearGradient noticeGradient(const QRectF &rect, Qt::LayoutDirection direction) const;
};

// The colour with its alpha multiplied by factor.
[[nodiscard]] QColor withAlpha(QColor color, double factor);

} // namespace ivra::whiteboard
