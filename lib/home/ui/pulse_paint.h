#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPainter;
class QWidget;

namespace ivra::ui {
class AnimationController;
}

namespace ivra::home {

// A pulsing part is drawn at rest once, at more than the screen's pixels, and each frame draws
// that picture scaled about its centre: painted afresh, every new scale blurred the glow and
// rasterised the icon or the emoji's bitmap again.

// The picture, size wide and high, of what paint draws at scale 1 in it.
[[nodiscard]] QImage pulsePicture(
    const QWidget &widget, QSizeF size, const std::function<void(QPainter &, QRectF)> &paint);
// Whether picture was taken for widget's pixels as they are now.
[[nodiscard]] bool pulsePictureFits(const QImage &picture, const QWidget &widget);
// Draws picture scaled by scale about centre.
void drawPulse(QPainter &p, QPointF centre, const QImage &picture, double scale);

// A pulse moves its edge a few pixels a second, so it is drawn at steps that move its edge
// (radius from its centre) a quarter of a device pixel, the picture's smoothing hiding them, and
// repaints when a step is taken: a dozen or so times a second instead of at every frame. From is
// drawn exactly.
[[nodiscard]] double steppedScale(const QWidget &widget, double radius, double from, double scale);
// Repaints widget on pulse's frames where scale (stepped) has taken a new step, with repaint when
// given (a widget that casts its glow has what holds it repaint that too).
void repaintOnSteps(
    QWidget *widget, ui::AnimationController *pulse, std::function<double()> scale, std::function<void()> repaint = {});

} // namespace ivra::home
