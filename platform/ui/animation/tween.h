#pragma once

#include "animation_controller.h"
#include "curves.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ivra::ui {

[[nodiscard]] inline double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}
[[nodiscard]] inline QPointF lerp(const QPointF &a, const QPointF &b, double t)
{
    return a + (b - a) * t;
}
[[nodiscard]] inline QSizeF lerp(const QSizeF &a, const QSizeF &b, double t)
{
    return a + (b - a) * t;
}
[[nodiscard]] inline QRectF lerp(const QRectF &a, const QRectF &b, double t)
{
    return { lerp(a.topLeft(), b.topLeft(), t), lerp(a.size(), b.size(), t) };
}
// Channel by channel on straight (not premultiplied) ARGB, rounded and clamped per channel, so
// overshooting curves cannot wrap a channel.
[[nodiscard]] QColor lerp(const QColor &a, const QColor &b, double t);

// A value from begin to end; transform(0) is begin and transform(1) is end. Overshooting
// curves extrapolate past both.
template <typename T> struct Tween {
    T begin;
    T end;

    [[nodiscard]] T transform(double t) const { return lerp(begin, end, t); }
    [[nodiscard]] T evaluate(const AnimationController &controller, const Curve &curve = Curves::linear) const
    {
        return transform(curve.transform(controller.value()));
    }
};

} // namespace ivra::ui
