/*
 * Moves a number from one value to another by running a controller from 0 to 1 and mapping its
 * progress through a curve. Each controller step repaints the owner, if it still exists, and emits
 * the current value.
 */
#include "animated_value.h"

#include "tween.h"

#include <QWidget>

namespace ivra::ui {

AnimatedValue::AnimatedValue(QWidget *owner, int durationMs, double initial, Curve curve)
    : QObject(owner)
    , m_controller(this, durationMs)
    , m_owner(owner)
    , m_curve(std::move(curve))
    , m_from(initial)
    , m_to(initial)
{
    // Starts at the end of the run, and before the connection, so construction emits nothing.
    m_controller.setValue(1.0);
    connect(&m_controller, &AnimationController::valueChanged, this, [this] {
        if (m_owner)
            m_owner->update();
        Q_EMIT changed(value());
    });
}

double AnimatedValue::value() const
{
    return Tween<double> { m_from, m_to }.evaluate(m_controller, m_curve);
}

void AnimatedValue::animateTo(double target)
{
    if (target == m_to)
        return;
    // Must come before m_to changes, since value() is computed from both ends; a new target in
    // mid-run then starts without a jump.
    m_from = value();
    m_to = target;
    m_controller.forward(0.0);
}

void AnimatedValue::jumpTo(double target)
{
    m_from = target;
    m_to = target;
    m_controller.setValue(1.0);
    if (m_owner)
        m_owner->update();
    Q_EMIT changed(target);
}

} // namespace ivra::ui
