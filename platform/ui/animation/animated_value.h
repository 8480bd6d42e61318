#pragma once

#include "animation_controller.h"
#include "curves.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ivra::ui {

// A number that glides from what it shows now to each new target over a fixed time and
// repaints its owner on every step (pressed scales, disabled fades). Paint code reads value().
class AnimatedValue final : public QObject {
    Q_OBJECT
public:
    AnimatedValue(QWidget *owner, int durationMs, double initial, Curve curve = Curves::linear);

    void animateTo(double target);
    void jumpTo(double target);
    [[nodiscard]] double value() const;
    [[nodiscard]] double target() const { return m_to; }
    [[nodiscard]] bool isAnimating() const { return m_controller.isAnimating(); }

Q_SIGNALS:
    void changed(double value);

private:
    AnimationController m_controller;
    QPointer<QWidget> m_owner;
    Curve m_curve;
    double m_from;
    double m_to;
};

} // namespace ivra::ui
