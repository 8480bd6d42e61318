#pragma once

#include <functional>
#include <memory>

namespace ivra::ui {

// Maps linear animation progress (0..1) to eased progress. Cheap to copy: the shape is shared.
class Curve {
public:
    Curve(); // linear
    explicit Curve(std::function<double(double)> shape);

    // Input is clamped to 0..1 and the ends are exact (0 gives 0, 1 gives 1); overshooting
    // shapes may leave 0..1 in between.
    [[nodiscard]] double transform(double t) const;

    // Cubic Bézier from (0,0) to (1,1) with the control points (a,b) and (c,d).
    [[nodiscard]] static Curve cubic(double a, double b, double c, double d);
    // Oscillates past 1 and settles; period is a fraction of the whole animation.
    [[nodiscard]] static Curve elasticOut(double period = 0.4);

    // The same shape played backwards: flipped(t) = 1 - transform(1 - t).
    [[nodiscard]] Curve flipped() const;

private:
    std::shared_ptr<const std::function<double(double)>> m_shape; // null: linear
};

// 0 before begin, 1 after end, and curve stretched over begin..end in between.
class Interval final : public Curve {
public:
    Interval(double begin, double end, const Curve &curve = Curve());
};

namespace Curves {
inline const Curve linear;
inline const Curve easeIn = Curve::cubic(0.42, 0.0, 1.0, 1.0);
inline const Curve easeOut = Curve::cubic(0.0, 0.0, 0.58, 1.0);
inline const Curve easeInOut = Curve::cubic(0.42, 0.0, 0.58, 1.0);
inline const Curve easeOutCubic = Curve::cubic(0.215, 0.61, 0.355, 1.0);
inline const Curve easeInOutCubic = Curve::cubic(0.645, 0.045, 0.355, 1.0);
inline const Curve easeOutBack = Curve::cubic(0.175, 0.885, 0.32, 1.275);
inline const Curve fastOutSlowIn = Curve::cubic(0.4, 0.0, 0.2, 1.0);
inline const Curve decelerate = Curve([](double t) { return 1.0 - (1.0 - t) * (1.0 - t); });
inline const Curve elasticOut = Curve::elasticOut();
} // namespace Curves

} // namespace ivra::ui
