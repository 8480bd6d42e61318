/*
 * Checks PathMeasure on paths whose answers can be worked out: a two-stroke polyline with
 * whole-number lengths, an empty path and a circle made of cubics. The first test reads lengths
 * and tangents, the second compares cut pieces element by element, and the third measures cut
 * pieces again with a new PathMeasure, so cutting and measuring check each other.
 */
#include <ui/paint/path_measure.h>

#include <QPainterPath>

#include <gtest/gtest.h>

#include <numbers>

using namespace ivra::ui;

namespace {

// The first stroke is 30 + 40 = 70 long and the second 10, 80 in all; the jump from (30, 40) to
// (100, 100) is not counted.
QPainterPath polyline()
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(30, 0);
    path.lineTo(30, 40);
    path.moveTo(100, 100); // a second stroke
    path.lineTo(100, 110);
    return path;
}

// Keeps positions and drops element types, so a move and a line to the same place look alike here.
// A curve would add its control points to the list.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.append(path.elementAt(i));
    return out;
}

} // namespace

TEST(PathMeasureTest, PolylineLengthPointsAndTangents)
{
    const PathMeasure measure(polyline());
    EXPECT_DOUBLE_EQ(measure.length(), 80.0);
    ASSERT_EQ(measure.contourCount(), 2);
    EXPECT_DOUBLE_EQ(measure.contourLength(0), 70.0);
    EXPECT_DOUBLE_EQ(measure.contourLength(1), 10.0);

    struct Case {
        double distance;
        QPointF point;
        double angle;
    };
    // Distances run on across strokes: 45 is 30 along the top and 15 down, 75 is the whole first
    // stroke and 5 into the second.
    const Case cases[] = {
        { -5, { 0, 0 }, 0.0 }, // clamped to the start
        { 10, { 10, 0 }, 0.0 },
        { 30, { 30, 0 }, 0.0 }, // a corner belongs to the segment it ends
        { 45, { 30, 15 }, std::numbers::pi / 2 }, // downwards on screen
        { 70, { 30, 40 }, std::numbers::pi / 2 },
        { 75, { 100, 105 }, std::numbers::pi / 2 }, // the gap between strokes adds nothing
        { 500, { 100, 110 }, std::numbers::pi / 2 },
    };
    for (const Case &c : cases) {
        const auto tangent = measure.tangentAt(c.distance);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(tangent) << c.distance;
        EXPECT_EQ(tangent->position, c.point) << c.distance;
        EXPECT_NEAR(tangent->angle(), c.angle, 1e-12) << c.distance;
    }
    // Distances outside a path clamp to its ends, but an empty path has no end to clamp to and
    // gives no tangent.
    EXPECT_FALSE(PathMeasure(QPainterPath()).tangentAt(0));
}

TEST(PathMeasureTest, ExtractPathCutsAcrossSegmentsAndStrokes)
{
    const PathMeasure measure(polyline());
    struct Case {
        double from;
        double to;
        QList<QPointF> points;
    };
    // Both ends clamp to 0..80, so 72..1000 starts 2 into the second stroke and runs to its end.
    // An empty or reversed range gives a path with no elements.
    const Case cases[] = {
        { 20, 75, { { 20, 0 }, { 30, 0 }, { 30, 40 }, { 100, 100 }, { 100, 105 } } },
        { 5, 25, { { 5, 0 }, { 25, 0 } } },
        { -10, 30, { { 0, 0 }, { 30, 0 } } },
        { 72, 1000, { { 100, 102 }, { 100, 110 } } },
        { 40, 40, {} },
        { 50, 10, {} },
    };
    for (const Case &c : cases) {
        const QPainterPath piece = measure.extractPath(c.from, c.to);
        EXPECT_EQ(points(piece), c.points) << c.from << ".." << c.to;
        // The empty ranges have no element 0 to look at.
        if (piece.elementCount() > 0) {
            EXPECT_EQ(piece.elementAt(0).type, QPainterPath::MoveToElement);
        }
    }
}

TEST(PathMeasureTest, CurvesMeasureTrueLengthAndStayCurvesWhenCut)
{
    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), 50, 50);
    const PathMeasure measure(circle);
    // Four cubics approximate the circle; their true length is a little over 2π·50.
    EXPECT_NEAR(measure.length(), 314.2033, 0.001);

    // Each cubic spans a quarter, so this range runs from the middle of the first to the middle of
    // the second and cuts both.
    const double quarter = measure.length() / 4;
    const QPainterPath arc = measure.extractPath(quarter / 2, quarter * 1.5);
    // One move and the three elements of one cubic are the least a curved piece can have.
    ASSERT_GE(arc.elementCount(), 4);
    EXPECT_EQ(arc.elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_NEAR(PathMeasure(arc).length(), quarter, 0.001);
    const QPointF end = arc.currentPosition();
    const QPointF expected = measure.pointAt(quarter * 1.5);
    EXPECT_NEAR(end.x(), expected.x(), 1e-6);
    EXPECT_NEAR(end.y(), expected.y(), 1e-6);
    EXPECT_NEAR(std::hypot(end.x(), end.y()), 50.0, 0.05); // still on the circle

    // Progressive drawing: every growing prefix is as long as asked.
    for (double share : { 0.1, 0.5, 0.9 })
        EXPECT_NEAR(
            PathMeasure(measure.extractPath(0, share * measure.length())).length(), share * measure.length(), 0.01);
}
