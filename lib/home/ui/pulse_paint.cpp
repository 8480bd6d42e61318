/*
 * Takes a picture of a part at rest, tells whether it still matches the screen, draws it scaled,
 * and limits how often a pulse repaints. pulsePicture and pulsePictureFits share the oversampling
 * factor, so a changed device pixel ratio makes an older picture unfit. The rounding in
 * steppedScale is what lets repaintOnSteps skip frames.
 */
#include "pulse_paint.h"

#include <ui_kit/kit/paint_picture.h>

#include <ui/animation/animation_controller.h>

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace ivra::home {

namespace {

constexpr double kPulseOversample = 2;
constexpr double kPulseStepPixels = 0.25;

} // namespace

QImage pulsePicture(const QWidget &widget, QSizeF size, const std::function<void(QPainter &, QRectF)> &paint)
{
    const double ratio = widget.devicePixelRatioF() * kPulseOversample;
    QImage picture((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(QPointF(), size));
    return picture;
}

bool pulsePictureFits(const QImage &picture, const QWidget &widget)
{
    return !picture.isNull() && picture.devicePixelRatio() == widget.devicePixelRatioF() * kPulseOversample;
}

// Leaves p translated and scaled, so a caller that goes on drawing with it must save and restore.
void drawPulse(QPainter &p, QPointF centre, const QImage &picture, double scale)
{
    const QSizeF size = picture.deviceIndependentSize();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centre);
    p.scale(scale, scale);
    kit::drawInBands(p, QPointF(-size.width() / 2, -size.height() / 2), picture);
}

double steppedScale(const QWidget &widget, double radius, double from, double scale)
{
    const double edge = radius * widget.devicePixelRatioF();
    if (edge <= 0)
        return scale;
    // With radius 50 at pixel ratio 2 the edge is 100 and the step 0.0025, so from 1 a scale of
    // 1.0031 becomes 1.0025.
    const double step = kPulseStepPixels / edge;
    return from + std::round((scale - from) / step) * step;
}

void repaintOnSteps(
    QWidget *widget, ui::AnimationController *pulse, std::function<double()> scale, std::function<void()> repaint)
{
    if (!repaint)
        repaint = [widget] { widget->update(); };
    // Exact comparison works because the same step gives the same value; shown starts at 0, so the
    // first nonzero scale repaints.
    QObject::connect(pulse, &ui::AnimationController::valueChanged, widget,
        [scale = std::move(scale), repaint = std::move(repaint), shown = 0.0]() mutable {
            if (const double now = scale(); now != shown) {
                shown = now;
                repaint();
            }
        });
}

} // namespace ivra::home
