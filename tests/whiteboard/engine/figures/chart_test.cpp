/*
 * Follows chart input through its three stages: a list read as numbers, a parsed specification
 * with its type, labels and series, and the drawn figure. Drawn charts are judged by their
 * strokes, which hold axes, bars and slices, by their words, and by the fades, which hold axis
 * ticks or a legend. Filled shapes come as pairs of parts, fill and then outline, and the counts
 * and indexes here build on that.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/chart.h>
#include <whiteboard/engine/figures/figure_helpers.h>

namespace ivra::whiteboard::figures {
namespace {

class ChartTest : public FigureFixture { };

TEST_F(ChartTest, ChartNumbers)
{
    // Null and "abc" become 0 and keep their place, "4.5" is read as a number, and the list ends
    // after six entries, so 7 and 8 are lost.
    EXPECT_EQ(
        fgChartNums(params(R"j([3, "4.5", null, "abc", 1, 2, 7, 8])j")), (std::vector<double> { 3, 4.5, 0, 0, 1, 2 }));
    // Only an array counts: text with commas is not split, and an object gives nothing.
    EXPECT_TRUE(fgChartNums(Value("3, 4")).empty());
    EXPECT_TRUE(fgChartNums(params(R"j({"a": 1})j")).empty());
}

TEST_F(ChartTest, Parsing)
{
    struct Case {
        const char *json;
        const char *type;
        int categories;
        int series;
    };
    // "piechart" works under type, but not once kind holds it as well. Two series at most are
    // read, and an entry without numbers uses up a place: with {"name": "x"} second, the third is
    // never reached and one series remains. A series list also shuts out values, even if nothing
    // in it can be used. Seven labels are cut to six categories.
    const Case cases[] = {
        { R"j({"values": [3, 5, 2]})j", "bar", 3, 1 },
        { R"j({"labels": ["a", "b", "c", "d"], "values": [1, 2]})j", "bar", 4, 1 },
        { R"j({"kind": "donut", "values": [1]})j", "pie", 1, 1 },
        { R"j({"type": "piechart", "values": [1]})j", "pie", 1, 1 },
        { R"j({"kind": "piechart", "type": "piechart", "values": [1]})j", "bar", 1, 1 },
        { R"j({"type": "linechart", "values": [1]})j", "line", 1, 1 },
        { R"j({"style": "Line", "values": [1]})j", "line", 1, 1 },
        { R"j({"chart": "circle", "values": [1]})j", "pie", 1, 1 },
        { R"j({"values": "1, 2"})j", "bar", 0, 0 },
        { R"j({"series": [{"values": [1]}, {"name": "x"}, {"data": [2, 3]}], "values": [9]})j", "bar", 1, 1 },
        { R"j({"series": [{"values": [1]}, {"data": [2, 3, 4]}, {"data": [5]}]})j", "bar", 3, 2 },
        { R"j({"series": [7, "x"], "values": [9]})j", "bar", 0, 0 },
        { R"j({"labels": ["1", "2", "3", "4", "5", "6", "7"], "values": [1]})j", "bar", 6, 1 },
    };
    for (const Case &c : cases) {
        const ChartSpec chart = fgParseChart(params(c.json));
        EXPECT_EQ(chart.type, QLatin1String(c.type)) << c.json;
        EXPECT_EQ(chart.labels.size(), c.categories) << c.json;
        ASSERT_EQ(int(chart.series.size()), c.series) << c.json;
        // Shorter series are filled up to the number of categories: [1] beside [2, 3, 4] ends up
        // with three values.
        for (const ChartSeries &s : chart.series)
            EXPECT_EQ(int(s.values.size()), c.categories) << c.json;
    }
}

TEST_F(ChartTest, Bars)
{
    struct Case {
        const char *name;
        const char *json;
        size_t bars; // filled strokes
        QStringList words;
    };
    // Missing values count as 0, so two values under four labels give two bars and two "0kg". With
    // two series the words alternate by category, 1 and 6, then 2 and 5. The line chart's four
    // filled shapes are its points, two for each series.
    const Case cases[] = {
        { "three bars, no labels", R"j({"values": [3, 5, 2]})j", 3, { "3", "5", "2" } },
        { "zero values draw no bar but a label",
            R"j({"labels": ["a", "b", "c", "d"], "values": [1, 2], "unit": "kg"})j", 2,
            { "1kg", "2kg", "0kg", "0kg" } },
        { "no data: caption only", R"j({"values": "3", "text": "Sales"})j", 0, { "Sales" } },
        { "two series of six: twelve bars with labels",
            R"j({"series": [{"values": [1, 2, 3, 4, 5, 6]}, {"values": [6, 5, 4, 3, 2, 1]}]})j", 12,
            { "1", "6", "2", "5", "3", "4", "4", "3", "5", "2", "6", "1" } },
        { "two line series: no value labels",
            R"j({"type": "linechart", "series": [{"values": [1, 2]}, {"values": [2, 1]}]})j", 4, {} },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgChart, c.json);
        size_t filled = 0;
        // Halved because a filled shape has two parts; axes and plain lines have no fill and add
        // nothing.
        for (const StrokeInk *s : d.strokes())
            filled += s->hasFill() ? s->parts().size() / 2 : 0;
        EXPECT_EQ(filled, c.bars) << c.name;
        EXPECT_EQ(d.words(), c.words) << c.name;
    }
}

TEST_F(ChartTest, NegativeBarsHangBelowZero)
{
    // Both values are negative, so zero lies at the top of the scale and the bars grow downwards
    // from it.
    const Drawn d = draw(fgChart, R"j({"values": [-3, -1], "labels": ["a", "b"]})j");
    const auto strokes = d.strokes();
    ASSERT_EQ(strokes.size(), 3u); // axes, then two bars
    // Takes the end of the axes' path as the height of zero, so it depends on the path finishing
    // on the zero line.
    const double zeroY = strokes[0]->parts()[0].path.elementAt(strokes[0]->parts()[0].path.elementCount() - 1).y;
    EXPECT_NEAR(strokes[1]->bounds().top(), zeroY, 3);
    // The bar for -3 has to be taller than the one for -1, although both start at the same height.
    EXPECT_GT(strokes[1]->bounds().height(), strokes[2]->bounds().height());
    // Value labels under the bars' ends; the value axis runs down from 0.
    EXPECT_GT(d.text("-3")->bounds().top(), strokes[1]->bounds().bottom() - 3);
    QStringList ticks;
    for (const FadeText &t : d.fades()[0]->texts())
        ticks << t.text->layout().text();
    // Ticks are listed from the lowest value to the highest.
    EXPECT_EQ(ticks.first(), "-3");
    EXPECT_EQ(ticks.last(), "0");
}

TEST_F(ChartTest, AllZerosAndPercentTicks)
{
    QStringList ticks;
    // Values that are all 0 span no range, so the scale falls back to 0 to 1 in steps of 0.2, with
    // the unit after each number.
    const Drawn d = draw(fgChart, R"j({"values": [0, 0], "unit": "%"})j");
    for (const FadeText &t : d.fades()[0]->texts())
        ticks << t.text->layout().text();
    EXPECT_EQ(ticks, (QStringList { "0%", "0.2%", "0.4%", "0.6%", "0.8%", "1%" }));
}

TEST_F(ChartTest, Legend)
{
    const Drawn d = draw(fgChart, R"j({"series": [{"values": [1], "color": "red"}, {"name": "B", "values": [2]}]})j");
    // With two series the first fade is the legend; in the single-series charts above it holds the
    // ticks.
    const FadeInk *legend = d.fades()[0];
    ASSERT_EQ(legend->texts().size(), 2u);
    // A series without a name is listed by its position, counted from 1.
    EXPECT_EQ(legend->texts()[0].text->layout().text(), "1");
    EXPECT_EQ(legend->texts()[1].text->layout().text(), "B");
    EXPECT_EQ(*legend->parts()[0].fill, fgAlpha(kFigRed, 0.3));
    // Index 2 is the second swatch's fill, as a swatch takes two parts. This series names no
    // colour and gets orange.
    EXPECT_EQ(*legend->parts()[2].fill, fgAlpha(kFigOrange, 0.3));
}

TEST_F(ChartTest, Pies)
{
    struct Case {
        const char *name;
        const char *json;
        QStringList words;
        std::vector<size_t> lines; // per slice: the arc, and its two radii unless it is whole
    };
    // Only positive values get a slice, so 0, 7 and -2 leave one whole circle. Shares of 1, 7 and
    // 992 in 1000 read 0.1 %, 0.7 % and 99 %: the decimal is kept below one percent and dropped
    // for the large share.
    const Case cases[] = {
        { "halves", R"j({"type": "pie", "labels": ["A", "B"], "values": [50, 50]})j", { "A 50%", "B 50%" }, { 3, 3 } },
        { "one value: a whole circle", R"j({"kind": "pie", "values": [0, 7, -2]})j", { "100%" }, { 1 } },
        { "units instead of percentages", R"j({"kind": "pie", "values": [12, 4], "unit": "kg"})j", { "12kg", "4kg" },
            { 3, 3 } },
        { "small shares keep a decimal", R"j({"kind": "pie", "values": [1, 7, 992]})j", { "0.1%", "0.7%", "99%" },
            { 3, 3, 3 } },
        { "nothing positive: caption only", R"j({"kind": "pie", "values": [0, -1], "text": "Empty"})j", { "Empty" },
            {} },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgChart, c.json);
        EXPECT_EQ(d.words(), c.words) << c.name;
        const auto strokes = d.strokes();
        ASSERT_EQ(strokes.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < strokes.size(); ++i) {
            ASSERT_EQ(strokes[i]->parts().size(), 2u) << c.name; // fill, outline
            // Each separate line of the outline is its own subpath, so a slice counts 3 and a full
            // circle, which has no radii, 1.
            EXPECT_EQ(strokes[i]->parts()[1].path.toSubpathPolygons().size(), c.lines[i]) << c.name;
        }
    }
    // Halves: the first slice runs clockwise from twelve o'clock, so its label is on the right.
    const Drawn halves = draw(fgChart, R"j({"kind": "pie", "labels": ["A", "B"], "values": [50, 50]})j");
    // The board is 1000 wide here, so 500 is its middle.
    EXPECT_GT(halves.text("A 50%")->bounds().left(), 500);
    EXPECT_LT(halves.text("B 50%")->bounds().right(), 500);
    EXPECT_GT(centreOf(*halves.strokes()[0]).x(), 500);
}

TEST_F(ChartTest, PieLabelsKeepApart)
{
    // The five slices of 1 % span 3.6 degrees each, so their labels would land almost on top of
    // one another unless moved apart.
    const Drawn d = draw(fgChart,
        R"j({"kind": "pie", "labels": ["one", "two", "three", "four", "five", "six"], "values": [1, 1, 1, 1, 1, 95]})j");
    const auto texts = d.texts();
    ASSERT_EQ(texts.size(), 6u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_GE(texts[i]->bounds().left(), 36 - 0.01);
        EXPECT_LE(texts[i]->bounds().right(), 1000 - 36 + 0.01);
        EXPECT_GE(texts[i]->bounds().top(), 40 - 0.01); // shifted below the cursor
        // The box is shrunk by 2 at the sides and 4 above and below, so labels may touch or
        // overlap slightly at their edges. With j below i each pair is tested once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(texts[i]->bounds().adjusted(2, 4, -2, -4).intersects(texts[j]->bounds())) << i << "," << j;
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
