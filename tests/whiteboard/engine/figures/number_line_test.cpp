/*
 * Checks the number line figure in two stages: reading intervals, points and jumps into plain
 * values, then drawing them. The first three tests call fgParseInterval and fgParseNumberLine and
 * look at numbers, labels and limits without drawing. The others draw and inspect strokes, the
 * faded ticks with their labels, and words. The axis is the first stroke, and ranges or jumps
 * follow it, so the tests depend on that order.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/figure_helpers.h>
#include <whiteboard/engine/figures/number_line.h>

#include <limits>

namespace ivra::whiteboard::figures {
namespace {

// Marks the open end of a one-sided interval such as x >= 2.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class NumberLineTest : public FigureFixture {
protected:
    // Repeats the figure's mapping from value to x: an inset of 72 on both sides and a linear
    // scale between. On an axis from −1 to 5, the value 1 lands at 72 + 2/6 × 856 ≈ 357.3 and 3 at
    // about 642.7.
    static double X(double v, double min, double max, double width = 1000)
    {
        return 72 + (v - min) / (max - min) * (width - 144);
    }
};

TEST_F(NumberLineTest, Intervals)
{
    struct Case {
        const char *text;
        // No value means the text must be refused as an interval.
        std::optional<NlRange> range; // from, to, fromClosed, toClosed
    };
    // A single comparison is read with the variable on the left, and a double one with the
    // variable between two rising bounds. So 2 < x and 3 > x > 1 are refused even though they make
    // sense as mathematics.
    const Case cases[] = {
        { "[1, 3)", NlRange { 1, 3, true, false } },
        { "( -2 ; 4 ]", NlRange { -2, 4, false, true } },
        { " [1, 3)  ", NlRange { 1, 3, true, false } }, // a text is trimmed first
        { "x >= 2", NlRange { 2, kInfinity, true, false } },
        { "x>2", NlRange { 2, kInfinity, false, false } },
        { "y \u2264 -1", NlRange { -kInfinity, -1, false, true } },
        { "-1 < t <= 4", NlRange { -1, 4, false, true } },
        { "0 \u2264 \u0633 < 9", NlRange { 0, 9, true, false } },
        { "3 > x > 1", std::nullopt },
        { "2 < x", std::nullopt },
        { "x >= abc", std::nullopt },
        { "[a, 3)", std::nullopt },
        { "everything", std::nullopt },
    };
    for (const Case &c : cases) {
        const auto range = fgParseInterval(Value(QString::fromUtf8(c.text)));
        // This has to be an assertion: once both sides agree, a filled range guarantees that
        // c.range can be dereferenced below.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.text;
        if (!range)
            continue;
        // Exact comparison also works for infinite ends, where a difference would be NaN.
        EXPECT_EQ(range->from, c.range->from) << c.text;
        EXPECT_EQ(range->to, c.range->to) << c.text;
        EXPECT_EQ(range->fromClosed, c.range->fromClosed) << c.text;
        EXPECT_EQ(range->toClosed, c.range->toClosed) << c.text;
    }
    // The key closed sets both ends and fromClosed then overrides one of them, even when written
    // as the text "false". The missing from leaves that end infinite.
    const auto map = fgParseInterval(params(R"j({"to": 4, "closed": true, "fromClosed": "false", "color": "green"})j"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->from, -kInfinity);
    EXPECT_FALSE(map->fromClosed);
    EXPECT_TRUE(map->toClosed);
    EXPECT_EQ(map->color, InkColor::green);
    // A bound that is present but unreadable rejects the whole interval instead of counting as
    // open-ended.
    EXPECT_FALSE(fgParseInterval(params(R"j({"from": "soon"})j")));
}

TEST_F(NumberLineTest, AxisRange)
{
    struct Case {
        const char *json;
        double min;
        double max;
    };
    // Without usable from and to, the axis takes a margin of 2 around the marks in these cases:
    // [1, 3) gives −1 to 5, and a point at 10 gives 8 to 12. Equal from and to are ignored,
    // reversed or empty ranges do not count as marks, and huge values fall back to −5 to 5. The
    // raw strings need the delimiter j because )" occurs inside the JSON.
    const Case cases[] = {
        { "{}", -5, 5 },
        { R"j({"range": "[1, 3)"})j", -1, 5 },
        { R"j({"range": "x >= 2"})j", 0, 4 },
        { R"j({"from": 0, "to": 20, "range": "[1, 3)"})j", 0, 20 },
        { R"j({"from": 5, "to": 5, "points": [10]})j", 8, 12 },
        { R"j({"ranges": ["(5, 1)", {"from": 3, "to": 3}]})j", -5, 5 },
        { R"j({"points": [-1000000000, 1000000000]})j", -5, 5 },
        // All equal and huge: the margin vanishes in rounding, so the default axis.
        { R"j({"points": [1e17, 1e17]})j", -5, 5 },
        { R"j({"points": [1e300, -1e300]})j", -5, 5 },
    };
    for (const Case &c : cases) {
        const NlSpec nl = fgParseNumberLine(params(c.json));
        EXPECT_EQ(nl.min, c.min) << c.json;
        EXPECT_EQ(nl.max, c.max) << c.json;
    }
}

TEST_F(NumberLineTest, MarksAndCaps)
{
    const NlSpec nl = fgParseNumberLine(params(R"j({
        "ranges": ["[0, 1]", "[2, 3]", "[4, 5]"],
        "points": [{"at": "0.5"}, " 2.50 ", 0.5, {"x": 2, "label": "two", "open": "true", "color": "blue"}, "nope", 3, 4, 5],
        "jumps": [[2, 5], [5, 2], [3, 3], [1], {"from": 0, "to": 1, "label": null}, [0, 2, "two"], [1, 2]]})j"));
    // Three ranges are given and the third is dropped.
    EXPECT_EQ(nl.ranges.size(), 2u);
    // The unreadable "nope" still uses up one of the six places, so the points 4 and 5 are not
    // reached.
    ASSERT_EQ(nl.points.size(), 5u); // six read, one unreadable
    EXPECT_EQ(nl.points[0].label, "0.5");
    EXPECT_EQ(nl.points[1].label, "2.50"); // a text keeps its own writing
    EXPECT_EQ(nl.points[2].label, "0.5");
    // The text "true" counts as a boolean here.
    EXPECT_TRUE(nl.points[3].open);
    EXPECT_EQ(nl.points[3].color, InkColor::blue);
    QStringList jumps;
    for (const NlJump &j : nl.jumps)
        jumps << j.label;
    // Without its own label, a jump shows its signed length: 5 − 2 gives +3, and 2 − 5 gives −3.
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(jumps, (QStringList { "+3", "-3" })); // four read, two skipped
}

TEST_F(NumberLineTest, Drawing)
{
    // An empty params: the axis, its ticks at -4 .. 4 by 2 with labels, nothing else.
    const Drawn empty = draw(fgNumberLine, "{}");
    // The axis is a stroke item of its own, while the ticks and their labels share one fade item.
    ASSERT_EQ(empty.strokes().size(), 1u);
    ASSERT_EQ(empty.fades().size(), 1u);
    QStringList ticks;
    for (const FadeText &t : empty.fades()[0]->texts())
        ticks << t.text->layout().text();
    EXPECT_EQ(ticks, (QStringList { "-4", "-2", "0", "2", "4" }));

    // [1, 3): integer ticks, a bar on the axis, a filled dot at 1 and a hollow one at 3.
    const Drawn range = draw(fgNumberLine, R"j({"range": "[1, 3)"})j");
    ASSERT_EQ(range.strokes().size(), 2u);
    // The axis runs from −1 to 5, so a step of 1 gives seven labels.
    EXPECT_EQ(range.fades()[0]->texts().size(), 7u);
    const auto &parts = range.strokes()[1]->parts();
    ASSERT_EQ(parts.size(), 1u + 2 * 2u); // bar, then fill and outline of each dot
    EXPECT_DOUBLE_EQ(parts[0].width, 5.5);
    EXPECT_EQ(*parts[1].fill, palette.brand);
    // A hollow dot is filled with the paper colour, which hides the bar beneath it, so its fill is
    // set and not empty.
    EXPECT_EQ(*parts[3].fill, kFigPaper);
    EXPECT_NEAR(parts[1].path.boundingRect().center().x(), X(1, -1, 5), 0.5);
    EXPECT_NEAR(parts[3].path.boundingRect().center().x(), X(3, -1, 5), 0.5);
}

TEST_F(NumberLineTest, LanesJumpsAndPointLabels)
{
    const double axisAlone = draw(fgNumberLine, R"j({"ranges": ["[0, 4]"]})j").strokes()[0]->bounds().center().y();
    const Drawn two = draw(fgNumberLine, R"j({"ranges": ["[0, 4]", "[2, 6]"]})j");
    // These ranges share just the end point 2, which does not count as an overlap, so the axis
    // stays where one range puts it.
    const Drawn touching = draw(fgNumberLine, R"j({"ranges": ["[0, 2]", "[2, 6]"]})j");
    // Overlapping ranges take a second lane 18 above the axis, which moves down by 18.
    EXPECT_NEAR(two.strokes()[0]->bounds().center().y() - axisAlone, 18, 1);
    // y grows downwards, so the first range minus the second is positive when the second lane lies
    // higher.
    EXPECT_NEAR(two.strokes()[1]->bounds().center().y() - two.strokes()[2]->bounds().center().y(), 18, 1.5);
    EXPECT_NEAR(touching.strokes()[0]->bounds().center().y(), axisAlone, 1);

    const Drawn jumps = draw(fgNumberLine, R"j({"jumps": [[2, 5], [5, 2]], "points": [{"at": 1, "label": "P"}]})j");
    // Stroke 0 is the axis, so the jumps start at 1. A forward jump is green and a backward one
    // red.
    EXPECT_EQ(jumps.strokes()[1]->parts()[0].color, kFigGreen);
    EXPECT_EQ(jumps.strokes()[2]->parts()[0].color, kFigRed);
    EXPECT_EQ(jumps.words(), (QStringList { "+3", "-3", "P" }));
    const double axisY = jumps.strokes()[0]->bounds().center().y();
    // With jumps, point labels go under the tick labels; without, above the axis.
    EXPECT_GT(jumps.text("P")->bounds().top(), axisY + 30);
    const Drawn plain = draw(fgNumberLine, R"j({"points": [{"at": 1, "label": "P"}]})j");
    EXPECT_LT(plain.text("P")->bounds().bottom(), plain.strokes()[0]->bounds().center().y());
}

TEST_F(NumberLineTest, TickSteps)
{
    struct Case {
        const char *json;
        // Ticks and labels are counted separately, since a dense axis keeps its ticks but thins
        // out its labels.
        size_t ticks;
        size_t labels;
    };
    const Case cases[] = {
        { R"j({"from": 0, "to": 10, "step": 0.1})j", 6, 6 }, // 100 steps: the automatic step 2
        { R"j({"from": 0, "to": 10, "step": 0.5})j", 21, 11 }, // more than 16: every second label
        { R"j({"from": 0, "to": 2, "step": 0.25})j", 9, 9 },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgNumberLine, c.json);
        const FadeInk *fade = d.fades()[0];
        EXPECT_EQ(fade->texts().size(), c.labels) << c.json;
        // Ticks share one path, and each adds a move and a line to it, so 21 ticks make 42
        // elements.
        EXPECT_EQ(fade->parts()[0].path.elementCount(), qsizetype(2 * c.ticks)) << c.json;
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
