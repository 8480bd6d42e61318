#include "graph_fixture.h"

#include <numbers>

namespace ivra::whiteboard::figures {
namespace {

constexpr const char *kSquare = R"j({"x": [-5, 5], "y": [-5, 5]})j";

class GraphItemsTest : public GraphFixture {
protected:
    std::vector<Polyline> pieces(const char *graphJson, const char *itemJson) const
    {
        const GFrame f = frame(graphJson).frame;
        const auto curve = std::get<GCurve>(*fgParseGraphItem(params(itemJson), f.desc.deg));
        return fgCurvePieces(f, curve.fn, curve.from, curve.to);
    }
};

TEST_F(GraphItemsTest, CurvePieces)
{
    struct Case {
        const char *item;
        size_t pieces;
    };
    const Case cases[] = {
        { R"j({"fn": "1/x"})j", 2 },
        { R"j({"fn": "tan(x)"})j", 5 }, // poles at ±π/2 and ±3π/2
        { R"j({"fn": "200x"})j", 1 }, // steep but continuous
        { R"j({"fn": "sqrt(x)"})j", 1 },
        { R"j({"fn": "7"})j", 0 },
        { R"j({"fn": "x", "from": 2, "to": 2})j", 0 },
        { R"j({"fn": "x", "from": 6, "to": 9})j", 0 },
        { R"j({"fn": "x", "from": "-1/0", "to": 1})j", 1 },
        { R"j({"fn": "0/0"})j", 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(pieces(kSquare, c.item).size(), c.pieces) << c.item;

    // 1/x: each branch ends (or starts) where it leaves the band 1.5 % beyond the plot.
    const GFrame f = frame(kSquare).frame;
    const std::vector<Polyline> hyperbola = pieces(kSquare, R"j({"fn": "1/x"})j");
    EXPECT_NEAR(hyperbola[0].back().y(), f.sy(-5.15), 1e-9);
    EXPECT_NEAR(hyperbola[1].front().y(), f.sy(5.15), 1e-9);
    EXPECT_LT(hyperbola[0].back().x(), f.sx(0));
    EXPECT_GT(hyperbola[1].front().x(), f.sx(0));
    // sqrt: the piece starts at the first good sample, with no crossing point.
    const Polyline root = pieces(kSquare, R"j({"fn": "sqrt(x)"})j")[0];
    EXPECT_GE(root.front().x(), f.sx(0) - 1e-9);
    EXPECT_LT(root.front().x(), f.sx(0) + 2);
    EXPECT_NEAR(root.back().x(), f.sx(5), 1e-9);
    EXPECT_NEAR(root.back().y(), f.sy(std::sqrt(5.0)), 1e-9);
}

TEST_F(GraphItemsTest, Clipping)
{
    struct Case {
        QPointF a;
        QPointF b;
        std::optional<std::array<QPointF, 2>> clipped;
    };
    const Case cases[] = {
        { { 1, 1 }, { 5, 5 }, std::array<QPointF, 2> { QPointF(1, 1), QPointF(5, 5) } },
        { { -5, 5 }, { 15, 5 }, std::array<QPointF, 2> { QPointF(0, 5), QPointF(10, 5) } },
        { { 5, 5 }, { 5, 20 }, std::array<QPointF, 2> { QPointF(5, 5), QPointF(5, 10) } },
        { { 3, 3 }, { 3, 3 }, std::array<QPointF, 2> { QPointF(3, 3), QPointF(3, 3) } },
        { { 11, 0 }, { 11, 10 }, std::nullopt },
        { { 0, 25 }, { 25, 0 }, std::nullopt }, // passes beyond a corner
        { { 12, 12 }, { 15, 15 }, std::nullopt },
    };
    for (const Case &c : cases) {
        const auto seg = fgClipSeg(c.a, c.b, 0, 0, 10, 10);
        ASSERT_EQ(seg.has_value(), c.clipped.has_value()) << c.a.x() << "," << c.a.y();
        if (seg) {
            EXPECT_EQ((*seg)[0], (*c.clipped)[0]);
            EXPECT_EQ((*seg)[1], (*c.clipped)[1]);
        }
    }
    // Out and back in: two pieces; a run inside stays one.
    const auto pieces = fgClipPoly({ { 1, 1 }, { 5, 5 }, { 5, 15 }, { 8, 15 }, { 8, 5 }, { 9, 5 } }, 0, 0, 10, 10);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (Polyline { { 1, 1 }, { 5, 5 }, { 5, 10 } }));
    EXPECT_EQ(pieces[1], (Polyline { { 8, 10 }, { 8, 5 }, { 9, 5 } }));
}

TEST_F(GraphItemsTest, Dashes)
{
    const std::vector<Polyline> dashes = fgDashes({ { 0, 0 }, { 50, 0 } }, 9, 7);
    ASSERT_EQ(dashes.size(), 4u);
    EXPECT_EQ(dashes[0], (Polyline { { 0, 0 }, { 3, 0 }, { 6, 0 }, { 9, 0 } }));
    EXPECT_EQ(dashes[3], (Polyline { { 48, 0 }, { 50, 0 } }));
    EXPECT_TRUE(fgDashes({ { 0, 0 }, { 20001, 0 } }, 9, 7).empty());
    EXPECT_TRUE(fgDashes({ { 0, 0 }, { std::numeric_limits<double>::infinity(), 0 } }, 9, 7).empty());
    // The samples along a polyline are those of the point-at-distance reader.
    const Polyline bent { { 0, 0 }, { 0, 0 }, { 10, 0 }, { 10, 10 }, { 10, 10 } };
    const Polyline samples = fgPolySamples(bent, 3);
    ASSERT_EQ(samples.size(), 7u);
    for (size_t i = 0; i < samples.size(); ++i) {
        const FgAt at = fgPolyAt(bent, 3.0 * double(i));
        EXPECT_EQ(samples[i], QPointF(at.x, at.y)) << i;
    }
}

TEST_F(GraphItemsTest, ColourRotation)
{
    BoardLayout layout = board();
    Fig fig { layout, 0 };
    GFrame f = fgMakeGraphFrame(fig, fgParseGraph(params(kSquare)));
    const QColor brand = palette.brand;
    const QColor red(0xE5, 0x48, 0x4D);
    const QColor green(0x2F, 0x9E, 0x62);
    const QColor blue(0x3B, 0x7D, 0xDD);
    const QColor orange(0xE8, 0x89, 0x0C);
    const std::pair<const char *, QColor> cases[] = {
        { R"j({"fn": "x"})j", brand },
        { R"j({"point": [1, 1]})j", red },
        { R"j({"fn": "7"})j", orange }, // no piece, still its turn
        { R"j({"segment": [[0, 0], [1, 1]]})j", green },
        { R"j({"polygon": [[0, 0], [1, 0], [0, 1]]})j", blue },
        { R"j({"fn": "2x", "color": "green"})j", green },
        { R"j({"circle": [0, 0], "r": 1})j", red },
        { R"j({"angle": [[1, 0], [0, 0], [0, 1]]})j", orange },
        { R"j({"tangent": "x^2", "at": 1})j", orange },
        { R"j({"fn": "-x"})j", brand },
        { R"j({"vline": 1})j", Fig::ink(0.6) },
        { R"j({"hline": 1, "color": "blue"})j", blue },
    };
    for (const auto &[json, colour] : cases) {
        const GRes res = fgLayoutGraphItem(fig, f, *fgParseGraphItem(params(json), false));
        if (!res.parts.empty()) {
            EXPECT_EQ(res.parts[0].color, colour) << json;
        }
    }
    EXPECT_EQ(f.colorIx, 6);
    const GRes area = fgLayoutGraphItem(fig, f, *fgParseGraphItem(params(R"j({"area": "x"})j"), false));
    EXPECT_EQ(area.fills[0].fill, fgAlpha(brand, 0.17));
}

TEST_F(GraphItemsTest, FunctionKinds)
{
    // An area running above the plot is clipped flat at its top.
    const LaidItem area = item(kSquare, R"j({"area": ["10", "x"], "label": "A"})j");
    ASSERT_EQ(area.res.fills.size(), 1u);
    EXPECT_TRUE(area.res.parts.empty());
    for (const QPointF &p : *area.res.fills[0].area)
        EXPECT_GE(p.y(), area.frame.top - 1e-9);
    ASSERT_EQ(area.res.labels.size(), 1u);
    EXPECT_TRUE(area.res.labels[0].centre.has_value());

    // A tangent touching inside the plot gets a dot and its square; outside, neither.
    const LaidItem inside = item(kSquare, R"j({"tangent": "x^2", "at": 1, "label": "t"})j");
    EXPECT_EQ(inside.res.parts.size(), 2u);
    EXPECT_EQ(inside.frame.rects.size(), 1u);
    EXPECT_TRUE(inside.res.labels[0].path.has_value());
    const LaidItem outside = item(kSquare, R"j({"tangent": "x^2", "at": 10})j");
    EXPECT_EQ(outside.res.parts.size(), 1u);
    EXPECT_TRUE(outside.frame.rects.empty());

    // Vertical and horizontal lines: dashed unless told not to, nothing outside the range.
    EXPECT_TRUE(item(kSquare, R"j({"vline": 12})j").res.parts.empty());
    EXPECT_TRUE(item(kSquare, R"j({"hline": -6})j").res.parts.empty());
    EXPECT_GT(item(kSquare, R"j({"vline": 2})j").res.parts[0].lines.size(), 10u);
    EXPECT_EQ(item(kSquare, R"j({"hline": 2, "dashed": false})j").res.parts[0].lines.size(), 1u);
    // A dashed curve is cut into dashes; a solid one is one line per piece.
    EXPECT_EQ(item(kSquare, R"j({"fn": "1/x"})j").res.parts[0].lines.size(), 2u);
    EXPECT_GT(item(kSquare, R"j({"fn": "1/x", "dashed": true})j").res.parts[0].lines.size(), 20u);
    // A function's label follows its longest piece.
    const LaidItem labelled = item(kSquare, R"j({"fn": "1/(x - 3)", "label": "f"})j");
    ASSERT_EQ(labelled.res.labels.size(), 1u);
    EXPECT_LT(labelled.res.labels[0].path->front().x(), labelled.frame.sx(0));
}

TEST_F(GraphItemsTest, Points)
{
    // Outside the plot: nothing on a graph with axes, drawn on one without.
    const LaidItem far = item(kSquare, R"j({"points": [[8, 8]], "labels": ["P"]})j");
    EXPECT_TRUE(far.res.parts.empty());
    EXPECT_TRUE(far.res.labels.empty());
    const LaidItem bare
        = item(R"j({"axes": false, "x": [-5, 5], "y": [-5, 5]})j", R"j({"points": [[8, 8]], "labels": ["P"]})j");
    EXPECT_EQ(bare.res.parts.size(), 1u);
    EXPECT_EQ(bare.res.labels.size(), 1u);

    // A point 4 px above the x axis gets only the guide to the y axis.
    LaidItem guided = item(kSquare, R"j({"points": [[3, 0.07]], "guides": true, "open": true})j");
    ASSERT_EQ(guided.res.parts.size(), 2u);
    const QPointF sp = guided.frame.at({ 3, 0.07 });
    ASSERT_LT(std::abs(sp.y() - guided.frame.sy(0)), 6);
    for (const Polyline &dash : guided.res.parts[0].lines) {
        for (const QPointF &p : dash)
            EXPECT_NEAR(p.y(), sp.y(), 1e-9);
    }
    EXPECT_EQ(guided.res.parts[1].fill, QColor(0xFD, 0xFD, 0xFC)); // hollow
    EXPECT_EQ(guided.frame.rects[0], QRectF(sp - QPointF(7, 7), sp + QPointF(7, 7)));
}

TEST_F(GraphItemsTest, LinesAndVectors)
{
    const GFrame f = frame(kSquare).frame;
    // A vector reaching past the plot is drawn whole, with its head; one wholly outside is not.
    const LaidItem beyond = item(kSquare, R"j({"vector": [[0, 0], [10, 10]], "dashed": true})j");
    ASSERT_EQ(beyond.res.parts.size(), 1u);
    ASSERT_EQ(beyond.res.parts[0].lines.size(), 3u); // shaft and two barbs, solid though dashed
    EXPECT_NEAR(beyond.res.parts[0].lines[0].back().x(), f.sx(10), 2); // within the wobble
    EXPECT_TRUE(item(kSquare, R"j({"vector": [[6, 6], [8, 8]]})j").res.parts.empty());
    // A segment is clipped to the plot.
    const LaidItem clipped = item(kSquare, R"j({"segment": [[0, 0], [10, 0]]})j");
    EXPECT_NEAR(clipped.res.parts[0].lines[0].back().x(), f.left + f.w + 1, 1.5);

    // A level line's label is anchored 6 above its middle whichever way it runs.
    const LaidItem right = item(kSquare, R"j({"line": [[-2, 0], [2, 0]], "label": "AB"})j");
    EXPECT_NEAR(right.res.labels[0].anchor.y(), f.sy(0) - 6, 1e-9);
    EXPECT_EQ(right.res.labels[0].dirs[0], Compass::ne);
    const LaidItem left = item(kSquare, R"j({"line": [[2, 0], [-2, 0]], "label": "BA"})j");
    EXPECT_NEAR(left.res.labels[0].anchor.y(), f.sy(0) - 6, 1e-9);
    // A rising line's label goes to its upper left.
    const LaidItem rising = item(kSquare, R"j({"line": [[0, 0], [2, 2]], "label": "r"})j");
    EXPECT_LT(rising.res.labels[0].anchor.x(), f.sx(1));
    EXPECT_LT(rising.res.labels[0].anchor.y(), f.sy(1));
    EXPECT_EQ(rising.res.labels[0].dirs[0], Compass::nw);
}

TEST_F(GraphItemsTest, ArcsAndCircles)
{
    const GFrame f = frame(kSquare).frame;
    struct Case {
        const char *json;
        size_t points;
    };
    const Case cases[] = {
        { R"j({"arc": [0, 0], "r": 1, "from": 0, "to": 20})j", 9 },
        { R"j({"arc": [0, 0], "r": 1, "from": 0, "to": 90})j", 19 },
        { R"j({"arc": [0, 0], "r": 1, "from": 90, "to": -90})j", 37 },
        { R"j({"arc": [0, 0], "r": 1, "from": 0, "to": 1e9})j", 721 },
        { R"j({"circle": [0, 0], "r": 1})j", 73 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fgArcPoints(f, std::get<GArc>(*fgParseGraphItem(params(c.json), false))).size(), c.points) << c.json;

    // Counter-clockwise in data units from the positive x axis.
    const Polyline quarter = fgArcPoints(
        f, std::get<GArc>(*fgParseGraphItem(params(R"j({"arc": [0, 0], "r": 2, "from": 0, "to": 90})j"), false)));
    EXPECT_EQ(quarter.front(), f.at({ 2, 0 }));
    EXPECT_NEAR(quarter.back().x(), f.sx(0), 1e-9);
    EXPECT_NEAR(quarter.back().y(), f.sy(2), 1e-9);

    // Unequal scales draw an ellipse.
    const GFrame flat = frame(R"j({"x": [-5, 5], "y": [-1, 1], "equal": false})j").frame;
    const Polyline ellipse
        = fgArcPoints(flat, std::get<GArc>(*fgParseGraphItem(params(R"j({"circle": [0, 0], "r": 1})j"), false)));
    EXPECT_NEAR(ellipse[0].x() - flat.sx(0), flat.w / 10, 1e-9);
    EXPECT_NEAR(flat.sy(0) - ellipse[18].y(), flat.h / 2, 1e-9);

    // A filled arc is a pie with two radii; a filled circle has none.
    const LaidItem pie = item(kSquare, R"j({"arc": [0, 0], "r": 2, "from": 0, "to": 90, "fill": true, "label": "q"})j");
    EXPECT_EQ(pie.res.fills[0].area->size(), 20u);
    EXPECT_EQ(pie.res.fills[0].area->front(), f.at({ 0, 0 }));
    EXPECT_EQ(pie.res.parts[0].lines.size(), 3u);
    const LaidItem disc = item(kSquare, R"j({"circle": [0, 0], "r": 2, "fill": true, "label": "c"})j");
    EXPECT_EQ(disc.res.fills[0].area->size(), 73u);
    EXPECT_EQ(disc.res.parts[0].lines.size(), 1u);
    // A circle's label near 45°, 18 px out; an arc's at its middle.
    const double r = f.w / 10 * 2;
    const QPointF c45 = f.at({ 0, 0 }) + QPointF(1, -1) / std::sqrt(2.0) * (r + 18);
    EXPECT_NEAR(disc.res.labels[0].centre->x(), c45.x(), 1e-6);
    EXPECT_NEAR(disc.res.labels[0].centre->y(), c45.y(), 1e-6);
    const QPointF c45pie = f.at({ 0, 0 }) + QPointF(1, -1) / std::sqrt(2.0) * (r + 18);
    EXPECT_NEAR(pie.res.labels[0].centre->x(), c45pie.x(), 1e-6);
}

TEST_F(GraphItemsTest, AngleMarks)
{
    const auto mark = [this](const char *json) { return item(kSquare, json).res; };
    // Within 0.026 rad of a right angle: the square.
    const double a89 = 89 * std::numbers::pi / 180;
    const QByteArray near = QStringLiteral(R"j({"angle": [[2, 0], [0, 0], [%1, %2]], "label": "θ"})j")
                                .arg(2 * std::cos(a89), 0, 'g', 17)
                                .arg(2 * std::sin(a89), 0, 'g', 17)
                                .toUtf8();
    const GRes square = mark(near.constData());
    ASSERT_EQ(square.parts[0].lines.size(), 1u);
    EXPECT_EQ(square.parts[0].lines[0].size(), 3u);
    const GFrame f = frame(kSquare).frame;
    const QPointF vertex = f.at({ 0, 0 });
    EXPECT_NEAR(square.parts[0].lines[0][0].x(), vertex.x() + 15, 1e-9);
    // Its label 15 + 17 out along the bisector.
    EXPECT_NEAR(
        std::hypot(square.labels[0].centre->x() - vertex.x(), square.labels[0].centre->y() - vertex.y()), 32, 1e-9);

    // 60°: an arc of 17 points, the same whichever way round the angle is given.
    const GRes ccw = mark(R"j({"angle": [[2, 0], [0, 0], [1, 1.7320508075688772]]})j");
    const GRes cw = mark(R"j({"angle": [[1, 1.7320508075688772], [0, 0], [2, 0]]})j");
    const Polyline &a = ccw.parts[0].lines[0];
    const Polyline &b = cw.parts[0].lines[0];
    ASSERT_EQ(a.size(), 17u);
    EXPECT_NEAR(a.front().x(), b.back().x(), 1e-9);
    EXPECT_NEAR(a.back().y(), b.front().y(), 1e-9);
    EXPECT_NEAR(a[8].y(), b[8].y(), 1e-9);
    // The radius: 0.3 of the shorter arm, within 14 .. 30.
    EXPECT_NEAR(std::hypot(a[0].x() - vertex.x(), a[0].y() - vertex.y()), 30, 1e-9);
    EXPECT_TRUE(mark(R"j({"angle": [[2, 0], [0, 0], [0, 3]], "right": true})j").parts[0].lines[0].size() == 3);
}

TEST_F(GraphItemsTest, PolygonLabels)
{
    const LaidItem tri = item(kSquare,
        R"j({"polygon": [[0, 0], [3, 0], [0, 3]], "labels": ["A", "B", "C"], "sides": ["5", "", "7"], "fill": true})j");
    const GFrame &f = tri.frame;
    ASSERT_EQ(tri.res.labels.size(), 5u);
    QStringList texts;
    for (const GLabel &l : tri.res.labels)
        texts << l.text;
    EXPECT_EQ(texts, (QStringList { "A", "5", "B", "C", "7" }));
    const QPointF c = (f.at({ 0, 0 }) + f.at({ 3, 0 }) + f.at({ 0, 3 })) / 3;
    const QPointF a = f.at({ 0, 0 });
    const QPointF outward = (a - c) / std::hypot((a - c).x(), (a - c).y());
    EXPECT_NEAR(tri.res.labels[0].centre->x(), a.x() + 20 * outward.x(), 1e-9);
    EXPECT_NEAR(tri.res.labels[0].centre->y(), a.y() + 20 * outward.y(), 1e-9);
    EXPECT_EQ(tri.res.labels[0].color, Fig::ink());
    // The side 5 lies on the x axis: its label 19 below it, away from the centre.
    const QPointF m = (f.at({ 0, 0 }) + f.at({ 3, 0 })) / 2;
    EXPECT_NEAR(tri.res.labels[1].centre->x(), m.x(), 1e-9);
    EXPECT_NEAR(tri.res.labels[1].centre->y(), m.y() + 19, 1e-9);
    EXPECT_EQ(tri.res.fills[0].area->size(), 3u);
    EXPECT_EQ(tri.res.parts[0].lines.size(), 3u); // one wobbled stroke per edge
}

} // namespace
} // namespace ivra::whiteboard::figures
