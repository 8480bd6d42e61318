#pragma once

#include <QColor>

namespace ivra::widgets {

// The nine opaque sRGB colours every view draws with.
struct IvraPalette {
    static const QColor &night();
    static const QColor &indigo();
    static const QColor &indigoLight();
    static const QColor &blue();
    static const QColor &mint();
    static const QColor &amber();
    static const QColor &cyan();
    static const QColor &gold();
    static const QColor &pink();
};

// The lock-screen families have no lock screen here: they stand on a dark translucent plate
// so their single tint stays readable on any desktop.
inline constexpr QColor kIvraPlate { 12, 14, 30, 170 };

// A colour at an opacity, such as white 78 %.
[[nodiscard]] QColor ivraWithOpacity(const QColor &color, qreal opacity);

} // namespace ivra::widgets
