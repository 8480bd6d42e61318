/*
 * Paints a widget's ground in layers that blend over one another in order: a corner-to-corner
 * gradient, soft glows from a fixed table, then, if asked, a faint π.
 */
#include "views.h"

#include <model/palette.h>

#include <QLinearGradient>
#include <QRadialGradient>

namespace ivra::widgets {

namespace {

struct Glow {
    // Kept as a function that paint calls, so building this table at start-up reads no palette
    // colour.
    const QColor &(*color)();
    qreal opacity;
    QPointF centre; // unit point
};

const Glow kGlows[] = {
    { &IvraPalette::blue, 0.38, { 0.22, 0.30 } },
    { &IvraPalette::cyan, 0.18, { 0.78, 0.70 } },
    { &IvraPalette::pink, 0.13, { 0.15, 0.85 } },
};

} // namespace

void IvraBackdrop::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, IvraPalette::night());
    gradient.setColorAt(0.55, IvraPalette::indigo());
    gradient.setColorAt(1, IvraPalette::indigoLight());
    painter.fillRect(rect, gradient);

    // The shorter side sets the radius, so 170 by 170 and 364 by 170 both give 93.5.
    const qreal radius = std::min(rect.width(), rect.height()) * 0.55;
    for (const Glow &glow : kGlows) {
        const QPointF centre(
            rect.left() + rect.width() * glow.centre.x(), rect.top() + rect.height() * glow.centre.y());
        QRadialGradient light(centre, radius);
        light.setColorAt(0, ivraWithOpacity(glow.color(), glow.opacity));
        // Past the radius the last stop goes on, at zero opacity, so filling the whole rect leaves
        // the rest as it was.
        light.setColorAt(1, ivraWithOpacity(glow.color(), 0));
        painter.fillRect(rect, light);
    }

    if (symbol) {
        const QString pi = QStringLiteral("π");
        const IvraTextBlock mark(
            pi, { .size = 20, .weight = QFont::Bold, .color = ivraWithOpacity(Qt::white, 0.07) }, rect.width());
        const QPointF centre(rect.left() + rect.width() * (rtl ? 0.1 : 0.9), rect.top() + rect.height() * 0.14);
        mark.paint(
            painter, QRectF(centre - QPointF(mark.size().width() / 2, mark.size().height() / 2), mark.size()), false);
    }
    painter.restore();
}

} // namespace ivra::widgets
