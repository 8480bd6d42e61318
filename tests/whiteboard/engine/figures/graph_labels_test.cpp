#include "graph_fixture.h"

namespace ivra::whiteboard::figures {
namespace {

class GraphLabelsTest : public GraphFixture {
protected:
    // An empty 200 × 200 figure box with the plot filling it.
    static GFrame box()
    {
        GFrame f;
        f.left = f.boxL = 0;
        f.top = f.boxT = 0;
        f.w = f.h = 200;
        f.boxR = f.boxB = 200;
        return f;
    }

    static std::shared_ptr<const BoardText> painter(const QString &text, double size = 21)
    {
        return BoardText::make(text, WbFonts::body(text, size, Fig::ink()), Qt::LeftToRight, 240,
            BoardText::Align::center, BoardText::WidthBasis::longestLine);
    }

    static QRectF rectOf(const TextInk &t) { return t.bounds(); }
};

TEST_F(GraphLabelsTest, RectanglesAreFreeOfBoxesDotsAndOtherLabels)
{
    GFrame f = box();
    EXPECT_TRUE(fgRectFree(f, { -2, -2, 204, 204 }));
    EXPECT_FALSE(fgRectFree(f, { -3, 0, 10, 10 }));
    EXPECT_FALSE(fgRectFree(f, { 150, 150, 53, 10 }));
    f.rects.emplace_back(10, 10, 10, 10);
    EXPECT_TRUE(fgRectFree(f, { 20, 10, 10, 10 })); // touching edges do not overlap
    EXPECT_FALSE(fgRectFree(f, { 19, 19, 10, 10 }));
    f.dots.emplace_back(50, 50);
    EXPECT_TRUE(fgRectFree(f, { 50, 40, 10, 10 })); // a dot on the edge is outside
    EXPECT_FALSE(fgRectFree(f, { 45, 45, 10, 10 }));
}

TEST_F(GraphLabelsTest, CompassSearch)
{
    const auto label = painter(QStringLiteral("P"));
    const double w = label->width();
    const double h = label->height();
    {
        // Free space: the first key at once, and its rectangle is claimed.
        GFrame f = box();
        EXPECT_EQ(fgPlaceLabel(f, *label, { 100, 100 }, 8, { Compass::se }), QPointF(108, 108));
        ASSERT_EQ(f.rects.size(), 1u);
        EXPECT_EQ(f.rects[0], QRectF(QPointF(104, 108 + 0.08 * h), QPointF(108 + w + 4, 108 + 0.92 * h)));
        // A centred label sits on its point.
        EXPECT_EQ(fgPlaceLabel(f, *label, { 40, 40 }, 0, { Compass::c, Compass::n }), QPointF(40 - w / 2, 40 - h / 2));
    }
    {
        // Both first keys blocked right at the anchor: pass 1 moves them out by 10 first.
        GFrame f = box();
        f.rects.emplace_back(QPointF(80, 82.5 - 0.08 * h), QPointF(120, 100));
        const QPointF at = fgPlaceLabel(f, *label, { 100, 100 }, 8, { Compass::ne, Compass::nw });
        EXPECT_EQ(at, QPointF(118, 82 - h));
    }
    {
        // Near the box's right edge "e" does not fit, so "w" is taken.
        GFrame f = box();
        EXPECT_EQ(
            fgPlaceLabel(f, *label, { 195, 100 }, 7, { Compass::e, Compass::w }), QPointF(195 - 9 - w, 100 - h / 2));
    }
    {
        // Crowded out everywhere: the first candidate, clamped into the box, claimed untested.
        GFrame f = box();
        f.rects.emplace_back(-10, -10, 220, 220);
        const QPointF at = fgPlaceLabel(f, *label, { 195, 5 }, 8, { Compass::ne });
        EXPECT_EQ(at, QPointF(200 - w, 0));
        EXPECT_EQ(f.rects.back(), QRectF(QPointF(200 - w - 2, 0.12 * h), QPointF(202, 0.88 * h)));
    }
    {
        // Everything up to 22 out blocked: pass 2 goes back to "ne" at 26 after the other keys.
        GFrame f = box();
        f.rects.emplace_back(QPointF(0, 66.5 - 0.08 * h), QPointF(200, 200));
        EXPECT_EQ(fgPlaceLabel(f, *label, { 100, 100 }, 8, { Compass::ne, Compass::nw }), QPointF(134, 66 - h));
    }
}

TEST_F(GraphLabelsTest, LabelsOfAGraph)
{
    // A function label lands below its curve at 90 % of the way along.
    const Graphed level = graph(R"j({"x": [-5, 5], "y": [-5, 5], "items": [{"fn": "2", "label": "f"}]})j");
    const GFrame &f = *level.frame;
    const TextInk *fl = level.all<TextInk>().back();
    const double fh = fl->text().height();
    EXPECT_NEAR(fl->offset().x() + fl->text().width() / 2, f.left + 0.9 * f.w, 1e-6);
    EXPECT_NEAR(fl->offset().y() + fh / 2, f.sy(2) + 0.44 * fh + 9, 1e-6);

    // A polygon's vertex label in free space: centred 20 px out from its vertex.
    const Graphed tri = graph(
        R"j({"x": [-5, 5], "y": [-5, 5], "items": [{"polygon": [[1, 1], [3, 1], [1, 3]], "labels": ["", "B"]}]})j");
    const TextInk *b = tri.all<TextInk>().back();
    const GFrame &t = *tri.frame;
    const QPointF vertex = t.at({ 3, 1 });
    const QPointF c = (t.at({ 1, 1 }) + vertex + t.at({ 1, 3 })) / 3;
    const QPointF d = (vertex - c) / std::hypot((vertex - c).x(), (vertex - c).y());
    EXPECT_NEAR(rectOf(*b).center().x(), vertex.x() + 20 * d.x(), 1e-6);
    EXPECT_NEAR(rectOf(*b).center().y(), vertex.y() + 20 * d.y(), 1e-6);

    // Two points close together: the second label keeps off the first label and marker.
    const Graphed pair
        = graph(R"j({"x": [-5, 5], "y": [-5, 5], "items": [{"points": [[2, 2], [2.3, 2.1]], "labels": ["A", "B"]}]})j");
    const std::vector<const TextInk *> texts = pair.all<TextInk>();
    ASSERT_EQ(texts.size(), 2u);
    const QRectF a
        = rectOf(*texts[0]).adjusted(0, 0.1 * rectOf(*texts[0]).height(), 0, -0.1 * rectOf(*texts[0]).height());
    const QRectF bRect
        = rectOf(*texts[1]).adjusted(0, 0.1 * rectOf(*texts[1]).height(), 0, -0.1 * rectOf(*texts[1]).height());
    EXPECT_FALSE(a.intersects(bRect));
    const QPointF first = pair.frame->at({ 2, 2 });
    EXPECT_FALSE(bRect.intersects(QRectF(first - QPointF(7, 7), first + QPointF(7, 7))));
    // Labels stay inside the figure box.
    for (const TextInk *text : texts) {
        EXPECT_GE(rectOf(*text).left(), pair.frame->boxL - 6);
        EXPECT_LE(rectOf(*text).right(), pair.frame->boxR + 6);
    }
}

TEST_F(GraphLabelsTest, ALongFunctionLabelShrinksToFit)
{
    // A curve between two others a little too close for its label at full size, not at 84 %.
    const QString text = QStringLiteral("a rather long label");
    const double full = painter(text, 23)->height();
    const double small = painter(text, 23 * 0.84)->height();
    const char *empty = R"j({"x": [-5, 5], "y": [-5, 5], "numbers": false, "xLabel": "", "yLabel": ""})j";
    const GFrame f = frame(empty).frame;
    const double gap = (9 + 0.88 * (full + small) / 2) * 10 / f.h;
    const QByteArray json
        = QStringLiteral(R"j({"x": [-5, 5], "y": [-5, 5], "numbers": false, "xLabel": "", "yLabel": "",
        "items": [{"fn": "0", "label": "%1"}, {"fn": "%2"}, {"fn": "-%2"}]})j")
              .arg(text)
              .arg(gap, 0, 'g', 17)
              .toUtf8();
    const Graphed g = graph(json.constData());
    const TextInk *label = g.all<TextInk>().back();
    EXPECT_NEAR(label->text().height(), small, 1e-9);
    EXPECT_GT(label->offset().y(), g.frame->sy(0)); // below its curve
}

} // namespace
} // namespace ivra::whiteboard::figures
