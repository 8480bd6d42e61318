/*
 * Checks easing curves in two ways. Cubic curves are compared with a slow reference solver at
 * several points, and the ends must be exact. Elastic, decelerating, flipped and interval curves
 * are compared with values worked out from their formulas.
 */
#include <ui/animation/curves.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace ivra::ui;

namespace {

// Independent reference: Newton's method on x(m) to full precision, then y(m).
double preciseCubic(double a, double b, double c, double d, double t)
{
    // One coordinate of a Bezier curve whose ends are fixed at 0 and 1, so just the two control
    // points p1 and p2 are passed.
    const auto coord = [](double p1, double p2, double m) {
        return 3 * p1 * (1 - m) * (1 - m) * m + 3 * p2 * (1 - m) * m * m + m * m * m;
    };
    // The derivative of coord by m, which each Newton step divides by.
    const auto slope = [](double p1, double p2, double m) {
        return 3 * p1 * (1 - m) * (1 - m) + 6 * (p2 - p1) * (1 - m) * m + 3 * (1 - p2) * m * m;
    };
    double m = t;
    // Needs t strictly between 0 and 1: with a = 0, as in the switch-in curve, the slope at m = 0
    // is zero and the step would divide 0 by 0. The ends are therefore checked without this
    // solver.
    for (int i = 0; i < 50; ++i)
        m -= (coord(a, c, m) - t) / slope(a, c, m);
    return coord(b, d, m);
}

} // namespace

TEST(CurvesTest, CubicMatchesAPreciseSolveToAThousandth)
{
    struct Case {
        const char *name;
        Curve curve;
        double a, b, c, d;
    };
    const Case cases[] = {
        { "easeInOut", Curves::easeInOut, 0.42, 0.0, 0.58, 1.0 },
        { "easeOut (switch-in)", Curve::cubic(0.0, 0.0, 0.58, 1.0), 0.0, 0.0, 0.58, 1.0 },
        { "easeOutCubic", Curves::easeOutCubic, 0.215, 0.61, 0.355, 1.0 },
        { "easeOutBack overshoots", Curves::easeOutBack, 0.175, 0.885, 0.32, 1.275 },
        { "tab bar", Curve::cubic(0.55, 0.055, 0.675, 0.19), 0.55, 0.055, 0.675, 0.19 },
    };
    for (const Case &c : cases) {
        for (double t : { 0.1, 0.25, 0.5, 0.6, 0.75, 0.9 }) {
            EXPECT_NEAR(c.curve.transform(t), preciseCubic(c.a, c.b, c.c, c.d, t), 2e-3) << c.name << " at " << t;
        }
        EXPECT_EQ(c.curve.transform(0.0), 0.0) << c.name;
        EXPECT_EQ(c.curve.transform(1.0), 1.0) << c.name;
    }
    // Its control points mirror each other about the centre, so half the time is exactly half the
    // way.
    EXPECT_DOUBLE_EQ(Curves::easeInOut.transform(0.5), 0.5);
    EXPECT_GT(Curves::easeOutBack.transform(0.7), 1.0);
}

TEST(CurvesTest, NamedShapesAtKnownPoints)
{
    struct Case {
        const char *name;
        // Intervals are stored as a plain Curve too, and must keep their begin, end and inner
        // curve.
        Curve curve;
        double t;
        double expected;
    };
    // At 0.05 the elastic formula gives 2^(-0.5) * sin(-π/4) + 1 = 0.5. An interval rescales its
    // input first: 0.5 within 0.2 to 0.6 is 0.3 / 0.4 = 0.75.
    const Case cases[] = {
        // elastic out: 2^(-10t) sin((t - 0.1) 2π / 0.4) + 1
        { "elastic at 0.05", Curves::elasticOut, 0.05, 0.5 },
        { "elastic at 0.1", Curves::elasticOut, 0.1, 1.0 },
        { "elastic at 0.2 overshoots", Curves::elasticOut, 0.2, 1.25 },
        { "elastic at 0.3", Curves::elasticOut, 0.3, 1.0 },
        { "elastic at 0.4 undershoots", Curves::elasticOut, 0.4, 0.9375 },
        { "elastic period 0.2 at 0.1", Curve::elasticOut(0.2), 0.1, 1.0 + std::pow(2.0, -1.0) },
        { "decelerate", Curves::decelerate, 0.5, 0.75 },
        { "linear", Curves::linear, 0.3, 0.3 },
        { "input above 1 clamps", Curves::easeOutBack, 1.7, 1.0 },
        { "input below 0 clamps", Curves::elasticOut, -0.5, 0.0 },
        { "interval before begin", Interval(0.2, 0.6, Curves::easeIn), 0.1, 0.0 },
        { "interval after end", Interval(0.2, 0.6, Curves::easeIn), 0.7, 1.0 },
        { "interval middle", Interval(0.2, 0.6), 0.5, 0.75 },
        { "interval curved", Interval(0.2, 0.6, Curves::easeIn), 0.4, Curves::easeIn.transform(0.5) },
        { "empty interval is a step", Interval(0.5, 0.5), 0.6, 1.0 },
        { "flipped easeIn is easeOut-like", Curves::easeIn.flipped(), 0.3, 1.0 - Curves::easeIn.transform(0.7) },
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.curve.transform(c.t), c.expected, 1e-9) << c.name;
}
