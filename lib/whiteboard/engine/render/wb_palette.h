#pragma once

#include <whiteboard/api/lesson.h>

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace ivra::whiteboard {

// The board's fixed colours; it builds without the kit, so they are its own.
inline constexpr QColor kWbPaper { 0xFD, 0xFD, 0xFC };
inline constexpr QColor kWbInk { 0x2B, 0x2D, 0x33 };
inline constexpr QColor kWbRed { 0xE5, 0x48, 0x4D };
inline constexpr QColor kWbGreen { 0x2F, 0x9E, 0x62 };
inline constexpr QColor kWbBlue { 0x3B, 0x7D, 0xDD };
inline constexpr QColor kWbOrange { 0xE8, 0x89, 0x0C };
inline constexpr QColor kWbMuted { 0x9A, 0xA0, 0xAA }; // dividers and lesson separators
inline constexpr QColor kWbDark { 0x17, 0x18, 0x1C };
inline constexpr QColor kWbNoticeShade { 0x0B, 0x12, 0x47 }; // what a notice's brand darkens towards
inline constexpr QColor kWbMarkerShadow { 0, 0, 0, 31 };

// The whiteboard's colours, built once from the app's brand colour.
struct WbPalette {
    QColor paper = kWbPaper;
    QColor ink = kWbInk;
    QColor brand;
    QColor brandSoft; // brand at alpha 0.1: key box fill, table header band
    QColor red = kWbRed;
    QColor green = kWbGreen;
    QColor blue = kWbBlue;
    QColor orange = kWbOrange;
    QColor muted = kWbMuted;
    QColor dark = kWbDark;

    [[nodiscard]] static WbPalette fromBrand(const QColor &brand);
    [[nodiscard]] QColor of(InkColor role) const;
    // From the top-start to the bottom-end corner of rect: the brand darkened 45 % towards
    // #0B1247, then the brand.
    [[nodiscard]] QLinearGradient noticeGradient(const QRectF &rect, Qt::LayoutDirection direction) const;
};

// The colour with its alpha multiplied by factor.
[[nodiscard]] QColor withAlpha(QColor color, double factor);

} // namespace ivra::whiteboard
