#include "curves.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ivra::ui {

namespace {

// One coordinate of the Bézier through 0, p1, p2, 1 at parameter m.
double bezier(double p1, double p2, double m)
{
    const double n = 1.0 - m;
    return 3.0 * p1 * n * n * m + 3.0 * p2 * n * m * m + m * m * m;
}

// Accuracy of the x solve; eased values are only ever shown, so a thousandth is invisible.
constexpr double kCubicErrorBound = 0.001;
constexpr int kMaxBisections = 64;

} // namespace

Curve::Curve() = default;

Curve::Curve(std::function<double(double)> shape)
    : m_shape(std::make_shared<const std::function<double(double)>>(std::move(shape)))
{
}

double Curve::transform(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == 0.0 || t == 1.0 || !m_shape)
        return t;
    return (*m_shape)(t);
}

Curve Curve::cubic(double a, double b, double c, double d)
{
    return Curve([a, b, c, d](double t) {
        double start = 0.0;
        double end = 1.0;
        double mid = 0.5;
        // x(m) rises monotonically for control x values in 0..1, so bisection finds m.
        for (int i = 0; i < kMaxBisections; ++i) {
            mid = (start + end) / 2.0;
            const double estimate = bezier(a, c, mid);
            if (std::abs(t - estimate) < kCubicErrorBound)
                break;
            (estimate < t ? start : end) = mid;
        }
        return bezier(b, d, mid);
    });
}

Curve Curve::elasticOut(double period)
{
    return Curve([period](double t) {
        const double s = period / 4.0;
        return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * std::numbers::pi / period) + 1.0;
    });
}

Curve Curve::flipped() const
{
    return Curve([self = *this](double t) { return 1.0 - self.transform(1.0 - t); });
}

Interval::Interval(double begin, double end, const Curve &curve)
    : Curve([begin, end, curve](double t) {
        if (end <= begin)
            return t < begin ? 0.0 : 1.0;
        return curve.transform((t - begin) / (end - begin));
    })
{
}

} // namespace ivra::ui
