#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

namespace ivra::kit {

// A soft shadow or glow behind a rounded box. blur is the blur radius the screens give; the
// Gaussian's sigma is blur × 0.57735 + 0.5. spread grows the shape before blurring.
struct BoxShadow {
    QColor color;
    QPointF offset;
    double blur = 0;
    double spread = 0;
};

// A filled rounded box with shadows behind it.
struct BoxDecoration {
    QColor color; // invalid: no fill
    double radius = 0;
    std::vector<BoxShadow> shadows;
};

// White, corners of radius, one black shadow at alpha 0.22, offset (0, 10), blur 24.
[[nodiscard]] BoxDecoration ivraCard(double radius);

// How far the shadows reach beyond the box on each side: past a box, what holds it paints them
// (kit::HeldShadows).
[[nodiscard]] QMarginsF shadowExtent(const std::vector<BoxShadow> &shadows);
// A reach rounded out to whole pixels.
[[nodiscard]] QMargins roundedOut(const QMarginsF &reach);

// The whole blurred shadow of a box of the given size, coloured, at device pixel ratio dpr;
// origin is where its top left lies against the box's. Painting uses it for a small box only.
[[nodiscard]] QImage blurredShadow(
    const QSizeF &box, double radius, const BoxShadow &shadow, qreal dpr, QPointF *origin);

// Each shadow's cost is bounded by its edge, not the box's area.
void paintBoxShadows(QPainter &painter, const QRectF &box, double radius, const std::vector<BoxShadow> &shadows);
// Shadows first, then the fill.
void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration);

} // namespace ivra::kit
