#include "graph_fixture.h"

#include <numbers>

namespace ivra::whiteboard::figures {
namespace {

constexpr double kPi = std::numbers::pi;

class GraphFrameTest : public GraphFixture { };

TEST_F(GraphFrameTest, RangeHelpers)
{
    EXPECT_EQ(fgPadRange(2, 2, 0.12), (GRange { 1, 3 }));
    EXPECT_EQ(fgPadRange(0, 10, 0.1), (GRange { -1, 11 }));
    GRange near { 1, 10 };
    EXPECT_EQ(fgWithZero(near), (GRange { 0, 10 }));
    GRange below { -10, -1 };
    EXPECT_EQ(fgWithZero(below), (GRange { -10, 0 }));
    GRange far { 5, 6 };
    EXPECT_EQ(fgWithZero(far), (GRange { 5, 6 }));
    EXPECT_TRUE(fgRangeOk({ -1e11, 1e11 - 1 }));
    EXPECT_FALSE(fgRangeOk({ 0, 1e12 }));
    EXPECT_FALSE(fgRangeOk({ 0, 1e-10 }));
    EXPECT_FALSE(fgRangeOk({ 0, std::numeric_limits<double>::infinity() }));
}

TEST_F(GraphFrameTest, AutomaticRanges)
{
    struct Case {
        const char *json;
        GRange x;
        GRange y;
    };
    const Case cases[] = {
        { "{}", { -5, 5 }, { -5, 5 } },
        { R"j({"items": [{"points": [[2, 0], [6, 0]]}]})j", { 0, 6.48 }, { -5, 5 } },
        { R"j({"items": [{"point": [3, 4]}]})j", { -2, 8 }, { -1, 9 } },
        { R"j({"items": [{"line": [[0, 5], [1, 20]]}]})j", { -0.12, 1.12 }, { 0, 21.8 } },
        { R"j({"y": [5, 20], "items": [{"line": [[0, 5], [1, 20]]}]})j", { -0.12, 1.12 }, { 5, 20 } },
        { R"j({"axes": false, "items": [{"line": [[2, 5], [6, 20]]}]})j", { 1.88, 6.12 }, { 4.55, 20.45 } },
        // The 4 % and 96 % quantiles of the samples, so the asymptote does not stretch y.
        { R"j({"x": [-5, 5], "items": [{"fn": "1/x"}]})j", { -5, 5 }, { -2.48, 2.48 } },
        { R"j({"deg": true, "items": [{"fn": "sin(x)"}]})j", { 0, 360 }, { -1.2247335, 1.2247335 } },
        { R"j({"items": [{"fn": "x", "from": 1, "to": 3}]})j", { 0, 3.24 }, { 0, 3.147 } },
        // A domain wholly outside the given x range adds no values.
        { R"j({"x": [-5, 5], "items": [{"fn": "x^3", "from": 10, "to": 12}]})j", { -5, 5 }, { -5, 5 } },
        { R"j({"items": [{"vline": 3}, {"hline": -2}, {"tangent": "x", "at": 7}]})j", { 0, 7.48 },
            { -3.10394, 8.30344 } },
        { R"j({"items": [{"circle": [1, 1], "r": 2}]})j", { -1.48, 3.48 }, { -1.48, 3.48 } },
        { R"j({"x": [-1e308, 1e308], "y": [0, 1e12]})j", { -5, 5 }, { -5, 5 } },
        { R"j({"items": [{"points": [[1e300, 0], [-1e300, 0]]}]})j", { -5, 5 }, { -5, 5 } },
    };
    for (const Case &c : cases) {
        const auto [x, y] = fgGraphRanges(fgParseGraph(params(c.json)));
        EXPECT_NEAR(x[0], c.x[0], 1e-7) << c.json;
        EXPECT_NEAR(x[1], c.x[1], 1e-7) << c.json;
        EXPECT_NEAR(y[0], c.y[0], 1e-7) << c.json;
        EXPECT_NEAR(y[1], c.y[1], 1e-7) << c.json;
    }
}

TEST_F(GraphFrameTest, ScaleAndSteps)
{
    struct Case {
        const char *json;
        double heightPerWidth; // 0: equal scale, h follows the ranges
        double xStep;
        bool pi;
    };
    const Case cases[] = {
        { "{}", 0, 2, false },
        { R"j({"x": [0, 10], "y": [0, 100]})j", 0.74, 2, false },
        // Geometry keeps equal scale for flatter ratios; y is widened to 0.38 of the width.
        { R"j({"x": [-6, 6], "y": [-2, 2], "items": [{"circle": [0, 0], "r": 1}]})j", 0.38, 2, false },
        { R"j({"x": [-6, 6], "y": [-2, 2], "items": [{"fn": "x"}]})j", 0.74, 2, false },
        { R"j({"x": ["-2pi", "2pi"], "items": [{"fn": "Sin(x)"}]})j", 0.74, kPi / 2, true },
        { R"j({"x": ["-4pi", "4pi"], "items": [{"fn": "cos(2x)"}]})j", 0.74, kPi, true },
        { R"j({"x": ["-2pi", "2pi"], "numbers": false, "items": [{"fn": "sin(x)"}]})j", 0.74, 2, false },
        { R"j({"x": [-1, 2], "items": [{"fn": "sin(x)"}]})j", 0, 0.5, false },
        { R"j({"deg": true, "items": [{"fn": "sin(x)"}]})j", 0.74, 90, false },
        { R"j({"deg": true, "x": [0, 180], "items": [{"fn": "cos(x)"}]})j", 0.74, 30, false },
        { R"j({"deg": true, "x": [0, 720], "items": [{"fn": "tan(x)"}]})j", 0.74, 180, false },
    };
    for (const Case &c : cases) {
        const GFrame f = frame(c.json).frame;
        const double expected = c.heightPerWidth > 0 ? c.heightPerWidth : (f.yMax - f.yMin) / (f.xMax - f.xMin);
        EXPECT_NEAR(f.h / f.w, expected, 1e-9) << c.json;
        EXPECT_NEAR(f.xStep, c.xStep, 1e-12) << c.json;
        EXPECT_EQ(f.pi, c.pi) << c.json;
    }
    const GFrame widened = frame(R"j({"x": [-6, 6], "y": [-2, 2], "items": [{"circle": [0, 0], "r": 1}]})j").frame;
    EXPECT_NEAR(widened.yMin, -2.28, 1e-9);
    EXPECT_NEAR(widened.yMax, 2.28, 1e-9);
}

TEST_F(GraphFrameTest, BoxAndMargins)
{
    // An empty graph: the 620 box centred on the board, the axis label "x" at the arrow tip.
    const GFrame empty = frame("{}").frame;
    ASSERT_TRUE(empty.xLab && empty.xLabAtTip);
    EXPECT_EQ(empty.boxL, 190);
    EXPECT_EQ(empty.boxR, 810);
    EXPECT_EQ(empty.boxT, 40);
    EXPECT_EQ(empty.left, 202);
    EXPECT_NEAR(empty.w, 620 - 12 - (empty.xLab->width() + 20), 1e-9);
    EXPECT_NEAR(empty.top, 40 + std::max(16.0, empty.yLab->height() + 8), 1e-9);
    EXPECT_NEAR(empty.boxB, empty.top + empty.h + 12, 1e-9);
    EXPECT_EQ(empty.xTicks, (std::vector<double> { -4, -2, 0, 2, 4 }));

    // The y axis on the plot's left edge pushes the plot right by its widest number + 18.
    BoardLayout layout = board();
    Fig fig { layout, 0 };
    const GFrame edge = frame(R"j({"x": [0, 10], "y": [-50, 50]})j").frame;
    double widest = 0;
    for (const double t : edge.yTicks)
        widest = std::max(widest, fig.tp(figFmtNum(t), fgNumStyle(figFmtNum(t)))->width());
    EXPECT_NEAR(edge.left - edge.boxL, widest + 18, 1e-9);
    // The x axis on the plot's bottom edge makes room below it for the numbers.
    const GFrame bottom = frame(R"j({"x": [-5, 5], "y": [2, 10]})j").frame;
    EXPECT_EQ(bottom.ay, 2);
    EXPECT_NEAR(bottom.boxB - (bottom.top + bottom.h), 33.65 + 4, 1e-9);

    // A long x label goes under the numbers and adds its height.
    const GFrame named = frame(R"j({"x": [-5, 5], "y": [2, 10], "xLabel": "time in seconds"})j").frame;
    ASSERT_TRUE(named.xLab);
    EXPECT_FALSE(named.xLabAtTip);
    EXPECT_NEAR(named.boxB - (named.top + named.h), 33.65 + named.xLab->height() + 2 + 4, 1e-9);

    // Without axes: equal scale, centred on the whole board, at most 400 high.
    const GFrame bare = frame(R"j({"axes": false, "items": [{"polygon": [[0, 0], [4, 0], [0, 3]]}]})j").frame;
    EXPECT_NEAR(bare.left + bare.w / 2, 500, 1e-9);
    EXPECT_NEAR(bare.h / bare.w, (bare.yMax - bare.yMin) / (bare.xMax - bare.xMin), 1e-9);
    EXPECT_LE(bare.h, 400);
    EXPECT_EQ(bare.boxL, 36);
    EXPECT_EQ(bare.boxR, 964);
    EXPECT_TRUE(bare.xTicks.empty());
    const GFrame tall = frame(R"j({"axes": false, "items": [{"line": [[0, 0], [1, 10]]}]})j").frame;
    EXPECT_NEAR(tall.h, 400, 1e-9);

    // A narrow board keeps the plot at least 40 wide.
    EXPECT_GE(frame("{}", 100).frame.w, 40);
}

} // namespace
} // namespace ivra::whiteboard::figures
