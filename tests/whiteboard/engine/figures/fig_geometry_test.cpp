#include <whiteboard/engine/figures/fig_geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ivra::whiteboard::figures {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(FigGeometryTest, WobbleShapes)
{
    EXPECT_TRUE(fgWobble({}, 20, 2, 14).empty());
    // Shorter than half a unit: the points come back as they are.
    const Polyline tiny { { 10, 10 }, { 10.3, 10 } };
    EXPECT_EQ(fgWobble(tiny, 20, 2, 14), tiny);
    EXPECT_EQ(
        fgWobble({ { 10, 10 }, { 10.2, 10 } }, 20, 2, 14, true), (Polyline { { 10, 10 }, { 10.2, 10 }, { 10, 10 } }));
    EXPECT_TRUE(fgWobble({ { 0, 0 }, { kNotANumber, 0 } }, 20, 2, 14).empty());

    // An open line of length 140 at step 14 has 11 points; a closed square of 400 at step 10
    // runs 40 samples round plus round(40 · 0.06) = 2 past its start.
    EXPECT_EQ(fgWobble({ { 0, 0 }, { 140, 0 } }, 20, 2, 14).size(), 11u);
    const Polyline square { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };
    EXPECT_EQ(fgWobble(square, 20, 2, 10, true).size(), 43u);
    // The step count is capped.
    EXPECT_EQ(fgWobble({ { 0, 0 }, { 90000, 0 } }, 20, 2, 1).size(), 2001u);

    // The same seed always gives the same stroke; another seed another one.
    EXPECT_EQ(fgWobble(square, 33, 2, 9, true), fgWobble(square, 33, 2, 9, true));
    EXPECT_NE(fgWobble(square, 33, 2, 9, true), fgWobble(square, 46, 2, 9, true));
}

TEST(FigGeometryTest, OpenLinesEndOnTheirLastPoint)
{
    // Without amplitude the samples are the base points themselves: exactly the end point,
    // also when the lengths do not add up exactly and when degenerate segments trail.
    const Polyline lines[] = {
        { { 0.1, 0.7 }, { 0.7, 33.3 } },
        { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 10.1, 10.3 } },
        { { 3, 4 }, { 103.7, 4.1 }, { 103.7, 4.1 + 5e-10 }, { 103.7, 4.1 + 9e-10 } },
        { { -0.3, 1e-3 }, { 77.77, 0.1 }, { 1.0 / 3, 2.0 / 3 } },
    };
    for (const Polyline &line : lines) {
        const Polyline out = fgWobble(line, 20, 0, 7);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front(), line.front());
        EXPECT_EQ(out.back(), line.back());
    }
    // With amplitude the last sample sits beside the last point, not back at the start.
    const Polyline line { { 0, 0 }, { 300, 0 }, { 300, 1e-10 } };
    const Polyline out = fgWobble(line, 20, 2, 14);
    EXPECT_NEAR(out.back().x(), 300, 1e-9);
    EXPECT_LT(std::abs(out.back().y()), 2 * 1.4);
}

TEST(FigGeometryTest, PolylineSampling)
{
    struct Case {
        const char *name;
        Polyline points;
        double distance;
        FgAt at;
    };
    const Case cases[] = {
        { "empty", {}, 5, { 0, 0, 1, 0 } },
        { "single point", { { 4, 5 } }, 5, { 4, 5, 1, 0 } },
        { "only degenerate", { { 4, 5 }, { 4, 5 } }, 0, { 4, 5, 1, 0 } },
        { "on the second segment", { { 0, 0 }, { 10, 0 }, { 10, 10 } }, 15, { 10, 5, 0, 1 } },
        { "before the start", { { 0, 0 }, { 10, 0 } }, -3, { 0, 0, 1, 0 } },
        { "past the end", { { 0, 0 }, { 0, 10 } }, 30, { 0, 10, 0, 1 } },
        { "past the end with a degenerate tail", { { 0, 0 }, { 0, 10 }, { 0, 10 } }, 30, { 0, 10, 0, 1 } },
    };
    for (const Case &c : cases) {
        const FgAt at = fgPolyAt(c.points, c.distance);
        EXPECT_DOUBLE_EQ(at.x, c.at.x) << c.name;
        EXPECT_DOUBLE_EQ(at.y, c.at.y) << c.name;
        EXPECT_DOUBLE_EQ(at.tx, c.at.tx) << c.name;
        EXPECT_DOUBLE_EQ(at.ty, c.at.ty) << c.name;
    }
    EXPECT_DOUBLE_EQ(fgPolyLength({ { 0, 0 }, { 3, 4 }, { 3, 10 } }), 11);
    EXPECT_DOUBLE_EQ(fgPolyLength({ { 1, 1 } }), 0);
    EXPECT_TRUE(fgPolyOk({}));
    EXPECT_TRUE(fgPolyOk({ { 100000, -100000 } }));
    EXPECT_FALSE(fgPolyOk({ { 0, 0 }, { 100000.5, 0 } }));
    EXPECT_FALSE(fgPolyOk({ { kNotANumber, 0 } }));
}

TEST(FigGeometryTest, Shapes)
{
    // An arrow has a head only when its ends are a unit apart or more.
    EXPECT_EQ(fgArrow({ 0, 0 }, { 0.9, 0 }, 20, 1, 10).size(), 1u);
    const auto arrow = fgArrow({ 0, 0 }, { 100, 0 }, 20, 0, 10);
    ASSERT_EQ(arrow.size(), 3u);
    // Barbs run from the head's base to the tip and from the tip back, 0.62 of the head aside.
    EXPECT_NEAR(arrow[1].front().x(), 90, 0.5);
    EXPECT_NEAR(std::abs(arrow[1].front().y()), 6.2, 0.5);
    EXPECT_NEAR(arrow[1].back().x(), 100, 0.5);
    EXPECT_NEAR(arrow[2].front().x(), 100, 0.5);
    EXPECT_LT(arrow[1].front().y() * arrow[2].back().y(), 0);

    const Polyline circle = fgCircle(10, 20, 5);
    ASSERT_EQ(circle.size(), 20u);
    EXPECT_EQ(circle[0], QPointF(15, 20));
    EXPECT_NEAR(circle[5].y(), 25, 1e-12); // clockwise on screen: y grows first
    EXPECT_EQ(fgCircle(0, 0, 1, 6).size(), 6u);

    // Without amplitude the outlines lie on their shapes.
    for (const QPointF p : fgEllipse(20, 50, 40, 30, 10, 0))
        EXPECT_NEAR(std::pow((p.x() - 50) / 30, 2) + std::pow((p.y() - 40) / 10, 2), 1, 0.02);
    const Polyline rect = fgRoundRect(20, 10, 20, 100, 40, 0, 0);
    for (const QPointF p : rect) {
        const bool onEdge = std::abs(p.x() - 10) < 1e-9 || std::abs(p.x() - 110) < 1e-9 || std::abs(p.y() - 20) < 1e-9
            || std::abs(p.y() - 60) < 1e-9;
        EXPECT_TRUE(onEdge) << p.x() << "," << p.y();
    }
    // The radius is clamped to half the shorter side: a 40-high box with radius 90 is a pill.
    const Polyline pill = fgRoundRect(20, 0, 0, 100, 40, 0, 90);
    for (const QPointF p : pill) {
        EXPECT_GE(p.y(), -1e-9);
        EXPECT_LE(p.y(), 40 + 1e-9);
    }
}

TEST(FigGeometryTest, PartsBecomeStrokeParts)
{
    const Polyline triangle { { 0, 0 }, { 10, 0 }, { 0, 10 } };
    const Polyline segment { { 0, 0 }, { 5, 5 } };
    const Polyline bad { { 0, 0 }, { kNotANumber, 1 } };
    struct Case {
        const char *name;
        FigPart part;
        std::vector<std::pair<bool, bool>> parts; // (has fill, stroked) of each result
    };
    const Case cases[] = {
        { "plain stroke", { { segment, bad }, Qt::black, 2 }, { { false, true } } },
        { "fills its own lines, fill first", { { triangle, segment }, Qt::black, 2, Qt::red },
            { { true, false }, { false, true } } },
        { "fill only", { { triangle }, Qt::black, 2, Qt::red, std::nullopt, false }, { { true, false } } },
        { "no width: no stroke", { { triangle }, Qt::black, 0, Qt::red }, { { true, false } } },
        { "fills its area", { { segment }, Qt::black, 2, Qt::red, triangle }, { { true, false }, { false, true } } },
        { "an unusable area drops the fill",
            { { segment }, Qt::black, 2, Qt::red, Polyline { { 0, 0 }, { 1, kNotANumber }, { 2, 2 } } },
            { { false, true } } },
        { "a two-point line cannot be filled", { { segment }, Qt::black, 2, Qt::red }, { { false, true } } },
        { "nothing usable", { { bad }, Qt::black, 2 }, {} },
    };
    for (const Case &c : cases) {
        const auto out = fgStrokeParts({ c.part });
        ASSERT_EQ(out.size(), c.parts.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].fill.has_value(), c.parts[i].first) << c.name;
            EXPECT_EQ(out[i].stroke, c.parts[i].second) << c.name;
            EXPECT_EQ(out[i].width, c.parts[i].second ? 2 : 0) << c.name;
        }
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
