#include <whiteboard/engine/render/rough.h>
#include <whiteboard/engine/render/seeded_random.h>

#include <gtest/gtest.h>

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace ivra::whiteboard {
namespace {

struct Element {
    int type;
    double x;
    double y;
    friend bool operator==(const Element &, const Element &) = default;
};

std::vector<Element> elements(const QPainterPath &path)
{
    std::vector<Element> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        out.push_back({ int(e.type), e.x, e.y });
    }
    return out;
}

int subPaths(const QPainterPath &path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).isMoveTo() ? 1 : 0;
    return n;
}

// The points the stroke was smoothed through: the first, every quadratic's control point
// (Qt keeps quadratics as cubics) and the last.
std::vector<QPointF> samples(const QPainterPath &path)
{
    std::vector<QPointF> out { path.elementAt(0) };
    for (int i = 1; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.isCurveTo()) {
            const QPointF start = path.elementAt(i - 1);
            out.push_back(start + 1.5 * (QPointF(e) - start));
            i += 2;
        } else {
            out.push_back(e);
        }
    }
    return out;
}

QPainterPath square(double side)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(side, 0);
    path.lineTo(side, side);
    path.lineTo(0, side);
    path.closeSubpath();
    return path;
}

TEST(RoughTest, TheSameSeedGivesTheSamePathAndAnotherSeedAnotherOne)
{
    using Shape = QPainterPath (*)(int seed);
    const Shape shapes[] = {
        [](int s) {
            return Rough::line({ 10, 10 }, { 300, 120 }, s);
        },
        [](int s) {
            return Rough::rect({ 20, 30, 200, 80 }, s);
        },
        [](int s) {
            return Rough::roundRect({ 20, 30, 200, 80 }, s);
        },
        [](int s) {
            return Rough::ellipse({ 20, 30, 200, 80 }, s);
        },
        [](int s) { return Rough::wavyLine(0, 300, 50, s); },
        [](int s) {
            return Rough::arrow({ 0, 0 }, { 120, 40 }, s);
        },
        [](int s) { return Rough::wobble(square(100), 2, s); },
    };
    for (const Shape shape : shapes) {
        EXPECT_EQ(elements(shape(20)), elements(shape(20)));
        EXPECT_NE(elements(shape(20)), elements(shape(33)));
        // The course stays: only the sway changes.
        EXPECT_EQ(subPaths(shape(20)), subPaths(shape(33)));
        EXPECT_NEAR(shape(20).boundingRect().center().x(), shape(33).boundingRect().center().x(), 4);
    }
}

// Fixed for good: another generator would move every stroke of every saved board.
TEST(RoughTest, TheGeneratorIsSplitMix64)
{
    SeededRandom random(20);
    EXPECT_DOUBLE_EQ(random.next(), 0.21146163723468625);
    EXPECT_DOUBLE_EQ(random.next(), 0.019397042844493395);
    EXPECT_DOUBLE_EQ(random.next(), 0.2518588413533025);
}

TEST(RoughTest, OpenStrokesEndWhereTheyShould)
{
    // A horizontal stroke sways only up and down: its ends keep their x exactly, the last
    // sample included (it is taken at len · n / n, not a running sum past the end).
    for (const int seed : { 7, 20, 33, 1234 }) {
        const QPainterPath line = Rough::line({ 3, 50 }, { 250.7, 50 }, seed);
        EXPECT_DOUBLE_EQ(line.elementAt(0).x, 3);
        EXPECT_DOUBLE_EQ(line.elementAt(line.elementCount() - 1).x, 250.7);
        EXPECT_LE(line.boundingRect().height(), 2 * 1.1 * 1.4 + 1e-9);
    }
}

TEST(RoughTest, ALinesSwayIsItsTwoWavesAndSlant)
{
    // The definition the strokes are worked out from, in plain library sines. Strokes of up to 24
    // samples take every sample from the short kernel: within a ten-thousandth of a unit of it.
    // Longer ones grow a recurrence from exact seeds, whose errors would grow along it: within a
    // millionth (a short, a long and a recurring stroke).
    constexpr double kAmp = 1.1;
    for (const auto &[length, tolerance] : { std::pair { 20.0, 1e-4 }, { 300.0, 1e-4 }, { 1400.5, 1e-6 } }) {
        for (const int seed : { 3, 20, 777 }) {
            RoughPoints out;
            Rough::line(out, { 0, 50 }, { length, 50 }, seed, kAmp);
            SeededRandom random(seed);
            double r[5];
            for (double &draw : r)
                draw = random.next();
            const int n = std::max(2, int(std::ceil(length / 14)));
            const double tilt = (2 * r[4] - 1) * kAmp * 0.8;
            const auto points = out.points();
            ASSERT_EQ(points.size(), size_t(n + 1));
            for (int i = 0; i <= n; ++i) {
                const double s = i * length / n;
                const double sway = kAmp * 0.65 * std::sin(6.28 * r[2] + 2 * std::numbers::pi / (70 * r[0] + 90) * s)
                    + kAmp * 0.35 * std::sin(6.28 * r[3] + 2 * std::numbers::pi / (18 * r[1] + 22) * s) + tilt * i / n
                    - tilt / 2;
                EXPECT_NEAR(points[size_t(i)].x(), s, 1e-9) << length << ", sample " << i;
                EXPECT_NEAR(points[size_t(i)].y(), 50 + sway, tolerance) << length << ", sample " << i;
            }
        }
    }
}

TEST(RoughTest, ShortLinesHaveThreeSamples)
{
    // n = 2: move, one quadratic (a cubic of three elements) and a straight piece.
    EXPECT_EQ(Rough::line({ 0, 0 }, { 14, 0 }, 5).elementCount(), 5);
    EXPECT_EQ(Rough::line({ 0, 0 }, { 28, 0 }, 5).elementCount(), 5);
    EXPECT_EQ(Rough::line({ 0, 0 }, { 28.5, 0 }, 5).elementCount(), 8);
    EXPECT_TRUE(Rough::line({ 4, 4 }, { 4, 4 }, 5).isEmpty());
    EXPECT_TRUE(Rough::arrow({ 4, 4 }, { 4.3, 4 }, 5).isEmpty());
    EXPECT_EQ(subPaths(Rough::arrow({ 0, 0 }, { 0.8, 0 }, 5)), 1); // shaft alone, below 1 unit
    EXPECT_EQ(subPaths(Rough::arrow({ 0, 0 }, { 100, 0 }, 5)), 3);
}

TEST(RoughTest, RectanglesAreFourStrokesCrossingAtTheCorners)
{
    const QPainterPath rect = Rough::rect({ 10, 20, 100, 50 }, 9);
    EXPECT_EQ(subPaths(rect), 4);
    // The top stroke runs from 3 before the left edge to 3 past the right one.
    EXPECT_DOUBLE_EQ(rect.elementAt(0).x, 7);
    const QRectF bounds = rect.boundingRect();
    EXPECT_NEAR(bounds.left(), 7, 2);
    EXPECT_NEAR(bounds.right(), 113, 2);
    EXPECT_NEAR(bounds.top(), 17, 2);
    EXPECT_NEAR(bounds.bottom(), 73, 2);
}

TEST(RoughTest, ClosedOutlinesOverlapTheirStart)
{
    // Perimeter 900: n = 100 segments and round(100 · 0.06) = 6 samples past the start.
    constexpr double kAmp = 1.2;
    for (const int seed : { 7, 20, 99 }) {
        const std::vector<QPointF> points = samples(Rough::wobble(square(225), kAmp, seed));
        ASSERT_EQ(points.size(), 107u);
        // Samples 101..106 retrace the top edge over samples 1..6, shifted by the same 1.4·amp
        // plus a full turn of the slant (at most 0.8·amp either way).
        const double shift = points[101].y() - points[1].y();
        EXPECT_GE(shift, kAmp * (1.4 - 0.8) - 1e-9);
        EXPECT_LE(shift, kAmp * (1.4 + 0.8) + 1e-9);
        for (int i = 101; i <= 106; ++i) {
            EXPECT_NEAR(points[i].x(), points[i - 100].x(), 1e-9);
            EXPECT_NEAR(points[i].y() - points[i - 100].y(), shift, 1e-9);
        }
    }
    // An open path gets no overlap.
    QPainterPath open(QPointF(0, 0));
    open.lineTo(900, 0);
    EXPECT_EQ(samples(Rough::wobble(open, kAmp, 7)).size(), 101u);
}

TEST(RoughTest, OutlinesMadeDirectlyMatchTheExactPathWobbled)
{
    // Rounded boxes and ellipses skip making Qt's exact path; the strokes must stay the ones
    // wobbling that path gives, or every saved board would change. The small boxes put samples on
    // a corner by symmetry, where a distance rounded either way must take the same chord.
    const auto near = [](const QPainterPath &a, const QPainterPath &b) {
        if (a.elementCount() != b.elementCount())
            return false;
        for (int i = 0; i < a.elementCount(); ++i) {
            if (a.elementAt(i).type != b.elementAt(i).type || QLineF(a.elementAt(i), b.elementAt(i)).length() > 1e-9)
                return false;
        }
        return true;
    };
    // Each box twice, the second time moved: a shape drawn before reuses the walk kept for it
    // (where the move leaves its pieces' lengths as they were), and must land where it is.
    for (const QRectF &box : { QRectF(20, 30, 200, 80), QRectF(20.37, 29.39, 200, 80), QRectF(5, 5, 20, 60),
             QRectF(0, 0, 300, 0.5), QRectF(10, 10, 40, 40), QRectF(10, 10, 60, 20), QRectF(10, 10, 80, 40),
             QRectF(10, 10, 100, 20), QRectF(12, 11, 100, 20) }) {
        for (const double radius : { 14.0, 16.0, 0.0 }) {
            QPainterPath exact;
            exact.addRoundedRect(box, radius, radius);
            EXPECT_TRUE(near(Rough::roundRect(box, 11, radius), Rough::wobble(exact, 1.2, 11)))
                << box.width() << " x " << box.height() << ", radius " << radius;
        }
        QPainterPath exact;
        exact.addEllipse(box);
        EXPECT_TRUE(near(Rough::ellipse(box, 11, 0.4, 0.1, 9), Rough::wobble(exact, 0.4, 11, 0.1, 9)));
        EXPECT_TRUE(near(Rough::ellipse(box, 11), Rough::wobble(exact, 1.2, 11)));
    }
    EXPECT_TRUE(Rough::roundRect({ 4, 4, 0, 0 }, 1).isEmpty());
}

TEST(RoughTest, APointBufferHoldsStrokeAfterStrokeAsOnePath)
{
    RoughPoints points;
    Rough::rect(points, { 10, 20, 100, 50 }, 9);
    Rough::wavyLine(points, 0, 300, 50, 4);
    EXPECT_EQ(points.runs().size(), 5u);
    QPainterPath both = Rough::rect({ 10, 20, 100, 50 }, 9);
    both.addPath(Rough::wavyLine(0, 300, 50, 4));
    EXPECT_EQ(elements(points.path()), elements(both));
    // Cleared, it starts again empty and makes the same stroke again.
    points.clear();
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(points.path().isEmpty());
    Rough::arrow(points, { 0, 0 }, { 100, 0 }, 5);
    EXPECT_EQ(elements(points.path()), elements(Rough::arrow({ 0, 0 }, { 100, 0 }, 5)));
}

// Shapes are worked out eight, four or two doubles at a time as the processor allows: a board
// must be drawn the same on every machine.
TEST(RoughTest, WideAndNarrowVectorsMakeTheSameStrokes)
{
    if (Rough::widestVectors() < 4)
        GTEST_SKIP() << "this processor has no AVX2";
    const auto make = [](int doubles) {
        Rough::useVectors(doubles);
        RoughPoints out;
        // Short and long strokes (two, four and, for rules, eight lanes), corners of every radius.
        for (int seed = 1; seed < 40; ++seed) {
            Rough::line(out, { 3, 4 }, { 3 + 9.0 * seed, 50 }, seed);
            Rough::rect(out, { 10, 20, 4.0 * seed, 3.0 * seed }, seed);
            Rough::roundRect(out, { 5, 5, 12.0 * seed, 7.0 * seed }, seed, seed % 3 * 8.0);
            Rough::ellipse(out, { 0, 0, 11.0 * seed, 5.0 * seed }, seed);
            Rough::wavyLine(out, 0, 13.0 * seed, 9, seed);
            if (seed < 4)
                Rough::wavyLine(out, 0, 16500.0 + seed, 9, seed); // past the table: the waves' recurrence
            Rough::arrow(out, { 0, 0 }, { 6.0 * seed, 2.0 * seed }, seed);
        }
        return std::vector<QPointF>(out.points().begin(), out.points().end());
    };
    const std::vector<QPointF> narrow = make(2);
    for (int doubles = 4; doubles <= Rough::widestVectors(); doubles *= 2) {
        SCOPED_TRACE(doubles);
        const std::vector<QPointF> wide = make(doubles);
        ASSERT_EQ(narrow.size(), wide.size());
        // To the bit (QPointF's == is fuzzy).
        EXPECT_EQ(std::memcmp(narrow.data(), wide.data(), narrow.size() * sizeof(QPointF)), 0);
    }
    Rough::useVectors(Rough::widestVectors());
}

TEST(RoughTest, WavyRulesStepByFour)
{
    const QPainterPath rule = Rough::wavyLine(100, 110, 40, 3);
    ASSERT_EQ(rule.elementCount(), 4);
    EXPECT_EQ(QPointF(rule.elementAt(0)), QPointF(100, 40));
    EXPECT_DOUBLE_EQ(rule.elementAt(1).x, 100);
    EXPECT_DOUBLE_EQ(rule.elementAt(2).x, 104);
    EXPECT_DOUBLE_EQ(rule.elementAt(3).x, 108);
    for (int i = 1; i < 4; ++i)
        EXPECT_LE(std::abs(rule.elementAt(i).y - 40), 3.2 + 1e-9);
}

} // namespace
} // namespace ivra::whiteboard
