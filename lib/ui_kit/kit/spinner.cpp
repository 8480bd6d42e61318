/*
 * Draws an indeterminate progress arc as a pure function of a phase, and supplies that phase from
 * a repeating controller. Each controller tick repaints the owner, which is expected to pass
 * phase() to paintSpinner from its own painting.
 */
#include "spinner.h"

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

constexpr double kMaxSweep = 0.75; // turns the arc reaches at its longest
constexpr double kMinSweep = 0.01;
constexpr double kTurnsPerCycle = 2;

} // namespace

void paintSpinner(QPainter &painter, const QRectF &box, const QColor &color, double strokeWidth, double t)
{
    // The cycle holds four strokes. In the first half of each the head runs ahead, and in the
    // second the tail catches up.
    const double strokes = t * 4;
    const double stroke = std::floor(strokes);
    const double c = strokes - stroke;
    const auto &curve = ui::Curves::fastOutSlowIn;
    const double head = kMaxSweep * curve.transform(std::clamp(c * 2, 0.0, 1.0));
    const double tail = kMaxSweep * curve.transform(std::clamp(c * 2 - 1, 0.0, 1.0));
    // Each stroke starts where the previous one's tail stopped, so the ring never jumps.
    const double start = kMaxSweep * stroke + tail + kTurnsPerCycle * t;
    const double sweep = std::max(kMinSweep, head - tail);

    // The pen straddles the ring's edge, so a 40 px box with a 4 px stroke gets a 36 px ring.
    const double side = std::min(box.width(), box.height()) - strokeWidth;
    const QRectF ring(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QPen pen(color, strokeWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
    const auto sixteenths = [](double turns) { return int(std::lround(turns * 360 * 16)); };
    // Zero is twelve o'clock here, hence the 0.25; the negative span draws clockwise.
    painter.drawArc(ring, sixteenths(0.25 - start), -sixteenths(sweep));
    painter.restore();
}

SpinnerAnimation::SpinnerAnimation(QWidget *owner)
    : QObject(owner)
    , m_controller(new ui::AnimationController(this, kSpinnerCycleMs))
{
    connect(m_controller, &ui::AnimationController::valueChanged, owner, [owner] { owner->update(); });
}

void SpinnerAnimation::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running)
        m_controller->repeat();
    else
        m_controller->reset();
}

bool SpinnerAnimation::isRunning() const
{
    return m_controller->isAnimating();
}

double SpinnerAnimation::phase() const
{
    return m_controller->value();
}

} // namespace ivra::kit
