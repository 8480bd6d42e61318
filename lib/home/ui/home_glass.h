#pragma once

#include <ui_kit/kit/paint_picture.h>

class QPainter;
class QRegion;
class QWidget;

namespace ivra::home {

// The translucent card of the home tiles and the recent list: white at 9 % with a hairline
// border at 16 %, corners of radius. Drawn once per size and copied where Qt asks: the cards lie
// over the moving backdrop, and Qt repaints them wherever a glyph passes under them.
class Glass final {
public:
    explicit Glass(double radius)
        : m_radius(radius)
    {
    }
    void paint(QPainter &p, const QWidget &widget, const QRegion &region);

private:
    double m_radius;
    kit::PaintPicture m_picture;
};

} // namespace ivra::home
