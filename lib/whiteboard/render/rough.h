#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace ivra::whiteboard {

// Hand-drawn versions of exact shapes. Each result depends only on its arguments and the seed,
// so a board laid out twice is drawn the same. Lengths are board units.
class Rough {
public:
    // Every contour walked at about `step` spacing and pushed sideways by two smooth waves and a
    // slant of up to amp; closed contours run on past their start by `overlap` of their length.
    [[nodiscard]] static QPainterPath wobble(
        const QPainterPath &source, double amp, int seed, double overlap = 0.06, double step = 9);
    [[nodiscard]] static QPainterPath line(QPointF a, QPointF b, int seed, double amp = 1.1);
    // Four separate strokes crossing at the corners.
    [[nodiscard]] static QPainterPath rect(const QRectF &rect, int seed);
    [[nodiscard]] static QPainterPath roundRect(const QRectF &rect, int seed, double radius = 14);
    [[nodiscard]] static QPainterPath wavyLine(
        double x0, double x1, double y, int seed, double amp = 3.2, double wave = 46);
    [[nodiscard]] static QPainterPath arrow(QPointF a, QPointF b, int seed);
};

} // namespace ivra::whiteboard
