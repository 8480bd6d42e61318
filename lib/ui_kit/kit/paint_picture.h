#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRegion>

#include <functional>

class QPainter;
class QWidget;

namespace ivra::kit {

// What a widget paints while it rests, kept as a picture at the painting device's pixels. Over
// the moving backdrop Qt repaints a widget wherever a glyph passes under it; copying the parts
// asked for costs far less than shaping its texts and blending its shapes again. The owner drops
// the picture when what it shows changes; a new size or pixel ratio drops it by itself. Only the
// parts of the picture that hold anything are copied: blending transparent pixels changes nothing
// and, over a whole scene that is mostly empty, costs most of a frame.
class PaintPicture final {
public:
    void drop()
    {
        m_picture = QPixmap();
        m_content = QRegion();
    }

    // Copies the picture into region of p (the widget's pixels, p in the widget's coordinates),
    // taking it first with draw when there is none. area: what of the widget's coordinates it
    // covers, which may reach past the widget for what it casts (its rectangle when empty).
    void paint(QPainter &p, const QWidget &widget, const QRegion &region, const std::function<void(QPainter &)> &draw,
        const QRect &area = {});
    // Takes the picture with draw for widget painted on p's device, unless it holds one.
    void take(
        const QPainter &p, const QWidget &widget, const std::function<void(QPainter &)> &draw, const QRect &area = {});
    // Whether it holds a picture for widget painted on p's device.
    [[nodiscard]] bool holds(const QPainter &p, const QWidget &widget, const QRect &area = {}) const;

private:
    QPixmap m_picture;
    QPoint m_origin; // where the picture's top left lies in the widget
    QRegion m_content; // the tiles of m_picture that are not wholly transparent (the widget's pixels)
};

// Paints region of widget's rounded face, filled with colour, from picture: a card whose corners lie
// over the backdrop's passing glyphs is repainted at every frame there.
void paintFace(PaintPicture &picture, QWidget &widget, const QRegion &region, double radius, const QColor &colour);

// The smallest rectangle of image's pixels holding all that is not wholly transparent (empty when
// nothing is), in its pixels.
[[nodiscard]] QRect inkedPixels(const QImage &image);

// Copies the parts of picture under region (the device's pixels, p untransformed) where they are;
// the picture's top left lies at origin.
void copyParts(QPainter &p, const QPixmap &picture, const QRegion &region, QPoint origin = {});

// Draws image (at its own pixel ratio) with its top left at `at` under p's transform, band by band
// of rows: a turned or scaled picture is blended as spans, and Qt's raster engine hands more than
// 96 spans in one go to its thread pool, whose wake-ups cost more than such a blend. The picture is
// drawn without antialiasing, so its edge should be transparent.
void drawInBands(QPainter &p, QPointF at, const QImage &image);

} // namespace ivra::kit
