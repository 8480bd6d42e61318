/*
 * Feeds small JSON texts to the graph parser and compares the descriptions it returns, without
 * laying out or drawing anything. Whole graphs go through fgParseGraph and single entries through
 * fgParseGraphItem, whose variant result is then opened with std::get or named by kindOf; ranges
 * and points are also tried on their own. Most tests walk a table of input and expected result,
 * and print the JSON of a failing row. A recurring rule is that unreadable input yields an empty
 * optional, an empty list or a default instead of an error.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/graph.h>

#include <cmath>

namespace ivra::whiteboard::figures {
namespace {

class GraphParseTest : public FigureFixture { };

// The kind a lesson names, as the block's keys spell it.
QString kindOf(const GItem &item)
{
    // Indexed by the variant's alternative, so the order must match that of GItem's types. "rule"
    // merely holds the place of GRule, which returns before the lookup.
    static const char *const kNames[]
        = { "fn", "rule", "points", "line", "polygon", "arc", "angle", "area", "tangent", "label" };
    // Catches a kind added to or removed from GItem, but not a reordering: that would compile and
    // return wrong names.
    static_assert(std::size(kNames) == std::variant_size_v<GItem>);
    if (const auto *rule = std::get_if<GRule>(&item))
        return QString::fromLatin1(rule->vertical ? "vline" : "hline");
    return QString::fromLatin1(kNames[item.index()]);
}

TEST_F(GraphParseTest, Flags)
{
    struct Case {
        const char *json;
        bool deg;
        bool axes;
        bool numbers;
        bool grid;
        const char *xLabel;
        // Three states: nullopt means the graph did not say, which is kept apart from an explicit
        // false.
        std::optional<bool> equal;
    };
    // Flags accept a boolean or the texts "true" and "false"; "yes" and 1 count as not given.
    // Either degree key can switch degrees on. Turning axes off overrides explicit numbers and
    // grid. Without its own key the grid follows numbers, and the x label defaults to "x" with
    // numbers and to nothing without them. A null label counts as absent, while an empty one is
    // kept.
    const Case cases[] = {
        { "{}", false, true, true, true, "x", std::nullopt },
        { R"j({"deg": "true"})j", true, true, true, true, "x", std::nullopt },
        { R"j({"deg": false, "degrees": true})j", true, true, true, true, "x", std::nullopt },
        { R"j({"deg": "yes", "degrees": 1})j", false, true, true, true, "x", std::nullopt },
        { R"j({"axes": false, "numbers": true, "grid": true})j", false, false, false, false, "", std::nullopt },
        { R"j({"numbers": false})j", false, true, false, false, "", std::nullopt },
        { R"j({"numbers": "false", "grid": true})j", false, true, false, true, "", std::nullopt },
        { R"j({"numbers": false, "xLabel": "time"})j", false, true, false, false, "time", std::nullopt },
        { R"j({"xLabel": "", "equal": "false"})j", false, true, true, true, "", false },
        { R"j({"xLabel": null, "equal": true})j", false, true, true, true, "x", true },
    };
    for (const Case &c : cases) {
        const GDesc desc = fgParseGraph(params(c.json));
        EXPECT_EQ(desc.deg, c.deg) << c.json;
        EXPECT_EQ(desc.axes, c.axes) << c.json;
        EXPECT_EQ(desc.numbers, c.numbers) << c.json;
        EXPECT_EQ(desc.grid, c.grid) << c.json;
        EXPECT_EQ(desc.xLabel, QString::fromUtf8(c.xLabel)) << c.json;
        EXPECT_EQ(desc.equal, c.equal) << c.json;
    }
    // "text" wins over "caption" although it comes second here, and a numeric label is turned into
    // text.
    const GDesc desc = fgParseGraph(params(R"j({"caption": "second", "text": "first", "yLabel": 7, "add": "true"})j"));
    EXPECT_EQ(desc.caption, "first");
    EXPECT_EQ(desc.yLabel, "7");
    EXPECT_TRUE(desc.add);
    EXPECT_EQ(fgParseGraph(params(R"j({"text": null, "caption": "c"})j")).caption, "c");
}

TEST_F(GraphParseTest, Ranges)
{
    struct Case {
        const char *json;
        std::optional<GRange> range;
    };
    // Ends are sorted, so [4, -4] becomes -4 to 4, and entries after the second are ignored. Equal
    // or non-finite ends give no range. In the last row both ends are finite but their distance,
    // 2e308, overflows a double, so a check on the width would wrongly reject it here.
    const Case cases[] = {
        { "[4, -4]", GRange { -4, 4 } }, { "[0, 5, 99]", GRange { 0, 5 } },
        { R"j(["-2*pi", "2*pi"])j", GRange { -2 * M_PI, 2 * M_PI } }, { "[3, 3]", std::nullopt },
        { R"j("0..10")j", std::nullopt }, { "[1]", std::nullopt }, { R"j([0, "x"])j", std::nullopt },
        { R"j([0, "1/0"])j", std::nullopt }, { R"j([0, "0/0"])j", std::nullopt },
        { "[1e308, -1e308]", GRange { -1e308, 1e308 } }, // read; the frame replaces it
    };
    for (const Case &c : cases) {
        const auto range = fgParseRange(params(c.json));
        // Must be an ASSERT: with only one side set, the dereferences below would read an empty
        // optional.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.json;
        if (range) {
            EXPECT_DOUBLE_EQ((*range)[0], (*c.range)[0]) << c.json;
            EXPECT_DOUBLE_EQ((*range)[1], (*c.range)[1]) << c.json;
        }
    }
}

TEST_F(GraphParseTest, Points)
{
    struct Case {
        const char *json;
        std::vector<QPointF> points;
    };
    // A flat pair of numbers is one point, not two bad ones. Bad entries are skipped and the good
    // ones keep their order. A third number is tolerated in an array but not in a text: [1, 2, 3]
    // reads as (1, 2), "1, 2, 3" is rejected.
    const Case cases[] = {
        { "[1, 2]", { { 1, 2 } } },
        { "[[1, 2], [3, 4]]", { { 1, 2 }, { 3, 4 } } },
        { R"j(["(1,2)", "3;4", "[5, 6]", "1, 2, 3", "(a, 1)"])j", { { 1, 2 }, { 3, 4 }, { 5, 6 } } },
        { R"j([{"x": 1, "y": "pi"}, {"x": 1}])j", { { 1, M_PI } } },
        { R"j([[1, 2, 3], [4], null, true])j", { { 1, 2 } } },
        { R"j(["1", "2"])j", {} }, // two texts are two points that do not read
        { R"j("(1, 2)")j", {} },
        { R"j({"x": 1, "y": 2})j", {} },
    };
    for (const Case &c : cases) {
        const std::vector<QPointF> points = fgPoints(params(c.json));
        ASSERT_EQ(points.size(), c.points.size()) << c.json;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i], c.points[i]) << c.json;
    }
    // The single-point reader takes the bare text that fgPoints refuses above, where a list is
    // expected.
    EXPECT_EQ(fgPoint(Value(QStringLiteral("(1, 2)"))), QPointF(1, 2));
    EXPECT_FALSE(fgPoint(Value(QStringLiteral("1, 2, 3"))));

    // 120 readable points, so that the cap of 100 is what shortens the result.
    ValueList many;
    for (int i = 0; i < 120; ++i)
        many.emplace_back(ValueList { i, i });
    EXPECT_EQ(fgPoints(Value(many)).size(), 100u);
}

TEST_F(GraphParseTest, Items)
{
    struct Case {
        const char *json;
        const char *kind; // "" when dropped
    };
    // The first recognised key settles the kind: a broken "fn" drops the entry even when valid
    // "points" stand beside it. A function written "x = 3" becomes a vertical line. Surplus points
    // are cut from a vector but make an angle invalid.
    const Case cases[] = {
        { R"j({"fn": "x^2"})j", "fn" },
        { R"j({"function": "sin(x)", "from": 0, "to": "pi"})j", "fn" },
        { R"j({"f": "x = 3"})j", "vline" },
        { R"j({"fn": "x^2", "points": [1, 2]})j", "fn" },
        { R"j({"fn": "x^", "points": [1, 2]})j", "" },
        { R"j({"point": [1, 2]})j", "points" },
        { R"j({"points": [[1, 2], "nope"]})j", "points" },
        { R"j({"points": ["nope"]})j", "" },
        { R"j({"segment": [[0, 0], [1, 1]]})j", "line" },
        { R"j({"path": [[0, 0]]})j", "" },
        { R"j({"vector": [[0, 0], [1, 1], [2, 2]]})j", "line" },
        { R"j({"polygon": [[0, 0], [1, 0]]})j", "" },
        { R"j({"polygon": [[0, 0], [1, 0], [0, 1]]})j", "polygon" },
        { R"j({"circle": [0, 0], "r": 0})j", "" },
        { R"j({"circle": [0, 0], "radius": "2"})j", "arc" },
        { R"j({"circle": [0, 0]})j", "" },
        { R"j({"arc": [0, 0], "r": 1, "from": 0})j", "" },
        { R"j({"arc": [0, 0], "r": 1, "from": 0, "to": 90})j", "arc" },
        { R"j({"angle": [[1, 0], [0, 0], [0, 1], [1, 1]]})j", "" },
        { R"j({"angle": [[1, 0], [0, 0], [0, 1]]})j", "angle" },
        { R"j({"area": ["x^2", "x", "2*x"]})j", "area" },
        { R"j({"area": ["x^2", "x^"]})j", "" },
        { R"j({"area": []})j", "" },
        { R"j({"tangent": "x^2"})j", "" },
        { R"j({"tangent": "x^2", "at": 1})j", "tangent" },
        { R"j({"vline": "pi"})j", "vline" },
        { R"j({"hline": "soon"})j", "" },
        { R"j({"at": [1, 2]})j", "" },
        { R"j({"at": [1, 2], "text": "P"})j", "label" },
        { R"j({"at": [1, 2], "label": ""})j", "" },
        { R"j({"at": "nowhere", "label": "P"})j", "" },
        { R"j({"label": "alone"})j", "" },
        { R"j([1, 2])j", "" },
    };
    for (const Case &c : cases) {
        const auto item = fgParseGraphItem(params(c.json), false);
        // A dropped item gives a null QString, which Qt compares equal to the empty text in the
        // table.
        EXPECT_EQ(item ? kindOf(*item) : QString(), QString::fromLatin1(c.kind)) << c.json;
    }

    const auto vline = fgParseGraphItem(params(R"j({"fn": "x = 3"})j"), false);
    EXPECT_EQ(std::get<GRule>(*vline).at, 3);
    // At 3 the second function "x" gives 3, where the ignored "2*x" would give 6. The infinite end
    // is kept, although fgParseRange refuses one.
    const auto area = fgParseGraphItem(params(R"j({"area": ["x^2", "x", "2*x"], "from": 0, "to": "1/0"})j"), false);
    EXPECT_EQ(std::get<GArea>(*area).fn2->eval(3), 3);
    EXPECT_EQ(std::get<GArea>(*area).from, 0);
    EXPECT_TRUE(std::isinf(*std::get<GArea>(*area).to)); // an infinite end passes unchanged
    const auto vector = fgParseGraphItem(params(R"j({"arrow": [[0, 0], [1, 1], [2, 2]]})j"), false);
    EXPECT_TRUE(std::get<GLine>(*vector).arrow);
    EXPECT_EQ(std::get<GLine>(*vector).pts.size(), 2u);
    const auto label = fgParseGraphItem(params(R"j({"at": [1, 2], "label": "P", "text": "Q"})j"), false);
    EXPECT_EQ(std::get<GText>(*label).text, "P");
    EXPECT_EQ(std::get<GText>(*label).pos, QPointF(1, 2));
}

TEST_F(GraphParseTest, CommonFields)
{
    struct Case {
        const char *json;
        std::optional<InkColor> color;
        std::optional<bool> dashed;
    };
    // An unknown colour name falls back to ink, whereas null leaves the colour unset, as if the
    // key were missing.
    const Case cases[] = {
        { R"j({"fn": "x", "color": "purple"})j", InkColor::brand, std::nullopt },
        { R"j({"fn": "x", "color": "mauve"})j", InkColor::ink, std::nullopt },
        { R"j({"fn": "x", "color": null, "dashed": "false"})j", std::nullopt, false },
        { R"j({"fn": "x", "dashed": true})j", std::nullopt, true },
        { R"j({"fn": "x", "dashed": "dotted"})j", std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        const auto item = fgParseGraphItem(params(c.json), false);
        EXPECT_EQ(fgCommon(*item).color, c.color) << c.json;
        EXPECT_EQ(fgCommon(*item).dashed, c.dashed) << c.json;
    }

    const auto points = fgParseGraphItem(params(R"j({"points": [[1, 2], [3, 4]], "label": "P"})j"), false);
    EXPECT_EQ(std::get<GPoints>(*points).labels, QStringList { "P" });
    // "labels" beats "label". A null entry becomes an empty text so that "C" keeps its position,
    // and the list is not trimmed to the two points.
    const auto named
        = fgParseGraphItem(params(R"j({"points": [[1, 2], [3, 4]], "labels": ["A", null, "C"], "label": "P",
        "open": "true", "guides": 1})j"),
            false);
    EXPECT_EQ(std::get<GPoints>(*named).labels, (QStringList { "A", "", "C" }));
    EXPECT_TRUE(std::get<GPoints>(*named).open);
    EXPECT_FALSE(std::get<GPoints>(*named).guides);
}

TEST_F(GraphParseTest, DegreesAndCaps)
{
    // Degrees change how the function is evaluated, so sin(90) is 1, but not how the ends of the
    // range are read.
    const GDesc deg = fgParseGraph(params(R"j({"deg": true, "items": [{"fn": "sin(x)", "from": "90", "to": "pi"}]})j"));
    ASSERT_EQ(deg.items.size(), 1u);
    EXPECT_NEAR(std::get<GCurve>(deg.items[0]).fn.eval(90), 1, 1e-12);
    EXPECT_NEAR(*std::get<GCurve>(deg.items[0]).to, M_PI, 1e-12); // numbers are read in radians' sense: pi stays pi
    const GDesc rad = fgParseGraph(params(R"j({"plots": [{"fn": "sin(x)"}]})j"));
    EXPECT_NEAR(std::get<GCurve>(rad.items[0]).fn.eval(M_PI / 2), 1, 1e-12);

    // At most 12 entries are looked at; a rejected one still takes its place.
    ValueList items;
    // The broken entry uses the first of 12 places, leaving 11 for the lines at 0 to 10. Were it
    // not counted, 12 items would remain and the last would lie at 11.
    items.emplace_back(ValueMap { { "fn", "x^" } });
    for (int i = 0; i < 14; ++i)
        items.emplace_back(ValueMap { { "hline", i } });
    const GDesc capped = fgParseGraph(Value(ValueMap { { "draw", items } }));
    ASSERT_EQ(capped.items.size(), 11u);
    EXPECT_EQ(std::get<GRule>(capped.items.back()).at, 10);
    // A lone map is not taken as a one-item list, and a null "items" lets "plots" be read instead.
    EXPECT_TRUE(fgParseGraph(params(R"j({"items": {"fn": "x"}})j")).items.empty());
    EXPECT_EQ(fgParseGraph(params(R"j({"items": null, "plots": [{"fn": "x"}]})j")).items.size(), 1u);
}

} // namespace
} // namespace ivra::whiteboard::figures
