/*
 * Draws growing, fading rings from one repeating animation. Each change of its value asks for a
 * repaint, and paintEvent works out radius and opacity from that value alone, so no state is kept
 * per ring.
 */
#include "ripple_spinner.h"

#include <ui/animation/animation_controller.h>

#include <QPainter>

#include <cmath>

namespace ivra::shell {

namespace {

constexpr int kRings = 2;

} // namespace

RippleSpinner::RippleSpinner(const RippleStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_animation(new ui::AnimationController(this, style.periodMs))
{
    setFixedSize(style.size, style.size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_animation, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_animation->repeat();
}

void RippleSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Half the pen lies outside the ellipse, so room is left for it: (50 - 6) / 2 = 22, and 22 + 3
    // = 25 just reaches the edge.
    const double maxRadius = (m_style.size - m_style.borderWidth) / 2.0;
    for (int ring = 0; ring < kRings; ++ring) {
        // fmod wraps the ring that runs ahead: at value 0.75, ring 0 is at 0.75 and ring 1 at 1.25
        // - 1 = 0.25.
        const double t = std::fmod(m_animation->value() + double(ring) / kRings, 1.0);
        QColor color = m_style.color;
        // Scales the style's own alpha. A ring is nearly invisible at full radius, which hides its
        // jump back to the centre.
        color.setAlphaF(float(color.alphaF() * (1.0 - t)));
        painter.setPen(QPen(color, m_style.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, maxRadius * t, maxRadius * t);
    }
}

} // namespace ivra::shell
