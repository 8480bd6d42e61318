#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRawFont>
#include <QRectF>

class QPainter;

namespace ivra::ui {

// The icon font's glyph for a code point at a pixel size; invalid for unknown code points or
// when the icon font is not registered.
[[nodiscard]] QRawFont iconRawFont(uint codePoint, qreal pixelSize);

// Draws an icon's glyph at pixel size = the box's smaller side, centred in the box; mirrored
// when rtl and the icon points in a direction. Unknown code points draw nothing.
void drawIcon(QPainter &painter, const QRectF &box, uint codePoint, const QColor &color, bool rtl = false);

// A size × size picture of the icon on a transparent background.
[[nodiscard]] QPixmap iconPixmap(
    uint codePoint, int size, const QColor &color, bool rtl = false, qreal devicePixelRatio = 1.0);

// The icon for buttons and actions, with a sharp picture for high-density screens too.
[[nodiscard]] QIcon makeIcon(uint codePoint, int size, const QColor &color, bool rtl = false);

} // namespace ivra::ui
