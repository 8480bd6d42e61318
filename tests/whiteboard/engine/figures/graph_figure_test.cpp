/*
 * Draws whole graphs from JSON and checks what ends up on the board: the tick numbers and their
 * places, the order of the ink items, and the cursor afterwards. Most tests use graph() and read
 * the items together with the frame kept as the board's last graph. The tests for added graphs and
 * for the gallery lay out lesson steps instead, since there the last graph must carry over from
 * one block to the next. Extreme input is sent through the board layout, where the size of the
 * result must stay bounded.
 */
#include "graph_fixture.h"

#include <QFile>

namespace ivra::whiteboard::figures {
namespace {

class GraphFigureTest : public GraphFixture {
protected:
    // The fade item that carries the tick numbers and axis labels.
    static const FadeInk *numbers(const Graphed &g)
    {
        // The grid is a fade item too and comes first, but it has no texts, so it is skipped. The
        // result is null when no fade has texts.
        for (const FadeInk *fade : g.all<FadeInk>()) {
            if (!fade->texts().empty())
                return fade;
        }
        return nullptr;
    }

    static const FadeText *fadeText(const FadeInk &fade, const QString &word, int nth = 0)
    {
        // The && lowers nth only on a matching word, so it counts matches rather than texts. With
        // nth = 1 the second "2" is returned, which is the y number, as the x numbers come first.
        for (const FadeText &t : fade.texts()) {
            if (t.text->layout().text() == word && nth-- == 0)
                return &t;
        }
        return nullptr;
    }
};

TEST_F(GraphFigureTest, PiLabels)
{
    // The argument counts halves of π. Even values reduce to whole multiples, so -6 gives -3π,
    // while odd ones keep the /2.
    const std::pair<long long, const char *> cases[] = {
        { 0, "0" },
        { 1, "π/2" },
        { 2, "π" },
        { 3, "3π/2" },
        { 4, "2π" },
        { -1, "-π/2" },
        { -2, "-π" },
        { -5, "-5π/2" },
        { -6, "-3π" },
    };
    for (const auto &[k, text] : cases)
        EXPECT_EQ(figFmtPi(k), QString::fromUtf8(text)) << k;
}

TEST_F(GraphFigureTest, TickNumbers)
{
    struct Case {
        const char *json;
        QStringList texts; // x numbers, y numbers, the shared "0", x label, y label
    };
    // Whole lists are compared, so the order counts as well as the words. An empty xLabel or
    // yLabel suppresses the default "x" or "y" seen in the first case.
    const Case cases[] = {
        // A shared origin: one "0" below left of it, none on the ticks at 0.
        { R"j({"x": [-5, 5], "y": [-5, 5]})j",
            { "-4", "-2", "2", "4", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5", "0", "x", "y" } },
        // The y axis on the plot's edge: the x tick 0 is numbered, the y tick 0 is not.
        { R"j({"x": [0, 10], "y": [-5, 5], "xLabel": "", "yLabel": ""})j",
            { "0", "2", "4", "6", "8", "10", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5" } },
        // The x axis at the bottom, at y = 2: its tick 2 is numbered.
        { R"j({"x": [-4, 4], "y": [2, 10], "xLabel": "", "yLabel": ""})j",
            { "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "2", "3", "4", "5", "6", "7", "8", "9", "10" } },
        { R"j({"x": ["-2pi", "2pi"], "y": [-2, 2], "items": [{"fn": "sin(x)"}], "xLabel": "", "yLabel": ""})j",
            { "-2π", "-3π/2", "-π", "-π/2", "π/2", "π", "3π/2", "2π", "-2", "-1.5", "-1", "-0.5", "0.5", "1", "1.5",
                "2", "0" } },
        // Degrees from a step of 30; the last number would pass the arrow and is dropped.
        { R"j({"deg": true, "y": [-1, 1], "items": [{"fn": "sin(x)"}], "xLabel": "", "yLabel": ""})j",
            { "0°", "90°", "180°", "270°", "-1", "-0.5", "0.5", "1" } },
        { R"j({"deg": true, "x": [0, 10], "y": [-1, 1], "items": [{"fn": "x"}], "xLabel": "", "yLabel": ""})j",
            { "0", "2", "4", "6", "8", "10", "-1", "-0.5", "0.5", "1" } },
        // Without numbers the axis labels stay.
        { R"j({"numbers": false, "xLabel": "t", "yLabel": "v"})j", { "t", "v" } },
    };
    for (const Case &c : cases) {
        const Graphed g = graph(c.json);
        const FadeInk *fade = numbers(g);
        // Ends the test on null, as the next line dereferences the fade.
        ASSERT_TRUE(fade) << c.json;
        EXPECT_EQ(tickTexts(*fade), c.texts) << c.json;
    }
}

TEST_F(GraphFigureTest, FramePlacesItsTexts)
{
    // Zero lies inside both ranges, so the axes cross within the plot and the numbers can be
    // measured from that crossing.
    const Graphed g = graph(R"j({"x": [-5, 5], "y": [-5, 5], "xLabel": "x", "yLabel": "distance in metres"})j");
    const GFrame &f = *g.frame;
    // The y axis stands at the x position of 0, and the x axis at the y position of 0.
    const double axisX = f.sx(0);
    const double axisY = f.sy(0);
    const FadeInk &fade = *numbers(g);
    const FadeText *zero = fadeText(fade, "0");
    ASSERT_TRUE(zero);
    // An offset is a text's top left corner. Adding the width gives the right edge, which must end
    // 9 left of the y axis.
    EXPECT_NEAR(zero->offset.x() + zero->text->width(), axisX - 9, 1e-9);
    EXPECT_NEAR(zero->offset.y(), axisY + 4, 1e-9);
    const FadeText *two = fadeText(fade, "2");
    EXPECT_NEAR(two->offset.x() + two->text->width() / 2, f.sx(2), 1e-9);
    EXPECT_NEAR(two->offset.y(), axisY + 5, 1e-9);
    // Asks for the second "2", the one on the y axis: it is right-aligned like the zero and
    // centred vertically on its tick.
    const FadeText *yTwo = fadeText(fade, "2", 1);
    EXPECT_NEAR(yTwo->offset.x() + yTwo->text->width(), axisX - 9, 1e-9);
    EXPECT_NEAR(yTwo->offset.y() + yTwo->text->height() / 2, f.sy(2), 1e-9);
    const FadeText *x = fadeText(fade, "x");
    // The short label fits beside the arrow, 18 past the end of the plot.
    EXPECT_NEAR(x->offset.x(), f.left + f.w + 18, 1e-9);
    const FadeText *y = fadeText(fade, "distance in metres");
    EXPECT_NEAR(y->offset.x(), axisX + 12, 1e-9);
    EXPECT_NEAR(y->offset.y() + y->text->height(), f.top - 6, 1e-9);
    // Every placed text keeps labels away.
    EXPECT_EQ(f.rects.size(), fade.texts().size());

    // A y label near the box's right edge ends at it; a long x label sits under the numbers.
    const Graphed edge
        = graph(R"j({"x": [-10, 0], "y": [-5, 5], "xLabel": "time in seconds", "yLabel": "distance in metres"})j");
    const FadeInk &edgeFade = *numbers(edge);
    // With x from -10 to 0 the y axis stands on the plot's right edge, so the usual place 12 right
    // of it would take this long label out of the box.
    const FadeText *right = fadeText(edgeFade, "distance in metres");
    EXPECT_NEAR(right->offset.x() + right->text->width(), edge.frame->boxR, 1e-9);
    const FadeText *under = fadeText(edgeFade, "time in seconds");
    // Too long for the arrow tip, the label is right-aligned to a point 12 past the plot.
    EXPECT_NEAR(under->offset.x() + under->text->width(), edge.frame->left + edge.frame->w + 12, 1e-9);
    EXPECT_NEAR(under->offset.y(), edge.frame->sy(0) + 31.65, 1e-9);
}

TEST_F(GraphFigureTest, InkItemsInOrder)
{
    const Graphed g = graph(R"j({"x": [-5, 5], "y": [-5, 5], "text": "A triangle",
        "items": [{"polygon": [[0, 0], [3, 0], [0, 3]], "fill": true, "labels": ["A"]}, {"fn": "x", "label": "y = x"}]})j");
    std::vector<InkItem::Kind> kinds;
    for (const InkItemPtr &item : g.items())
        kinds.push_back(item->kind());
    using K = InkItem::Kind;
    // The first three items come with the axes. Then the polygon gives its fill, outline and
    // corner label, the function its curve and label, and the caption comes last.
    EXPECT_EQ(kinds,
        (std::vector<K> { K::fade, K::stroke, K::fade, K::fade, K::stroke, K::text, K::stroke, K::text, K::text }));
    // The frame remembers where the cursor was left, and the caption puts that point below the
    // box.
    EXPECT_EQ(g.layout.y, g.frame->endY);
    EXPECT_GT(g.frame->endY, g.frame->boxB);
    EXPECT_TRUE(g.all<FadeInk>().front()->texts().empty()); // the grid

    // Without axes: the items and the caption only, the cursor below both.
    const Graphed bare = graph(R"j({"axes": false, "text": "cap", "items": [{"fn": "x"}]})j");
    ASSERT_EQ(bare.items().size(), 2u);
    EXPECT_EQ(bare.items()[0]->kind(), K::stroke);
    EXPECT_EQ(bare.items()[1]->kind(), K::text);
    EXPECT_NEAR(bare.layout.y, bare.frame->boxB + 2 + bare.all<TextInk>()[0]->text().height(), 1e-9);
}

TEST_F(GraphFigureTest, AddDrawsOntoTheLastGraph)
{
    // Puts the blocks into a single step on a new board, so a later block can find the graph drawn
    // before it.
    const auto lesson = [this](const char *blocks) {
        const QByteArray json = QByteArray(R"j({"say": "s", "draw": [)j") + blocks + "]}";
        const Value step = params(json.constData());
        BoardLayout layout = board(1000, false, figureEngine());
        layout.addStep(0, LessonStep::fromJson(step));
        return layout;
    };
    const char *first = R"j({"type": "graph", "x": [-5, 5], "y": [-5, 5], "items": [{"fn": "x"}], "text": "one"})j";
    const BoardLayout alone = lesson(first);
    // The added block brings its own x range and caption, and the checks below show that neither
    // is used: only one item is added and xMin stays -5.
    const BoardLayout added = lesson((
        QByteArray(first) + R"j(, {"type": "plot", "add": true, "x": [0, 1], "text": "two", "items": [{"fn": "-x"}]})j")
                                         .constData());
    // One stroke more, in the next colour of the first graph's rotation, and no room taken.
    ASSERT_EQ(added.items.size(), alone.items.size() + 1);
    const auto *stroke = dynamic_cast<const StrokeInk *>(added.items.back().get());
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->parts()[0].color, QColor(0xE8, 0x89, 0x0C));
    EXPECT_EQ(added.y, alone.y);
    EXPECT_EQ(added.lastGraph->xMin, -5);

    // With a block between, a new frame in the last graph's ranges, scales free.
    const BoardLayout apart = lesson((QByteArray(first)
        + R"j(, {"type": "text", "text": "then"}, {"type": "graph", "add": true, "items": [{"fn": "x^2"}]})j")
                                         .constData());
    EXPECT_EQ(apart.lastGraph->xMin, -5);
    EXPECT_EQ(apart.lastGraph->yMax, 5);
    // The flag is optional, and here it must hold an explicit false.
    EXPECT_FALSE(*apart.lastGraph->desc.equal);

    // An added graph that draws nothing is taken back, leaving the last graph as it was.
    const BoardLayout empty
        = lesson((QByteArray(first) + R"j(, {"type": "graph", "add": true, "items": [{"fn": "7"}]})j").constData());
    // The value 7 lies outside the y range of -5 to 5, so no curve is visible. The first graph
    // used one colour, so its index must still be 1 after the attempt.
    EXPECT_EQ(empty.items.size(), alone.items.size());
    EXPECT_EQ(empty.lastGraph->colorIx, 1);
}

TEST_F(GraphFigureTest, HostileBlocksStayBounded)
{
    // Builds a list of 10000 functions, with a comma before each one except the first.
    QByteArray many = R"j({"items": [)j";
    for (int i = 0; i < 10000; ++i)
        many += i ? R"j(, {"fn": "x + 1"})j" : R"j({"fn": "x + 1"})j";
    many += "]}";
    const QByteArray cases[] = {
        many,
        R"j({"x": [1e308, -1e308], "y": ["0/0", 1], "items": [{"points": [[1e308, 1e308], [1, 1]]}, {"circle": [0, 0], "r": 1e308, "label": "c"}]})j",
        R"j({"items": [{"fn": "x^x^x^x", "label": "tower"}, {"fn": "0/0"}, {"area": ["1/0", "x"]}, {"tangent": "1/x", "at": 0}]})j",
        R"j({"items": [{"polygon": [[0, 0], [1e308, 0], [0, 1e308]], "labels": ["A", "B", "C"], "sides": ["a", "b"]}]})j",
        R"j({"x": [0, 1e-10], "items": [{"arc": [0, 0], "r": 1, "from": 0, "to": 1e300}, {"vline": 1e308}, {"hline": -1e308}]})j",
        R"j({"x": [-5, 5], "y": [-5, 5], "items": [{"fn": "sin(1/x)", "dashed": true, "label": "wild"}, {"fn": "tan(50x)"}]})j",
        R"j({"axes": false, "items": [{"points": [[1e300, 0]], "labels": ["far"]}, {"angle": [[0, 0], [0, 0], [0, 0]], "label": "a"}]})j",
    };
    for (const QByteArray &json : cases) {
        const Drawn d = lay(QStringLiteral("graph"), json.constData());
        // Equality is allowed, because a figure that was taken back leaves the cursor where it
        // was.
        EXPECT_GE(d.y, d.y0) << json.left(120).constData();
        EXPECT_LE(d.y, d.y0 + 2400) << json.left(120).constData();
        // Allows three items for the axes, four for each of twelve graph items and one caption, 52
        // in all.
        EXPECT_LE(d.items.size(), 3u + 12 * 4 + 1) << json.left(120).constData();
        for (const InkItemPtr &item : d.items) {
            // Coordinates near 1e308 can overflow to infinity or turn into NaN when scaled, so all
            // four edges are tested.
            const QRectF b = item->bounds();
            EXPECT_TRUE(std::isfinite(b.left()) && std::isfinite(b.right()) && std::isfinite(b.top())
                && std::isfinite(b.bottom()))
                << json.left(120).constData();
        }
    }
    // Ten thousand items: the first twelve are drawn.
    const Graphed g = graph(many.constData());
    // The limit applies to the parsed description itself, not just to what is drawn from it.
    EXPECT_EQ(g.frame->desc.items.size(), 12u);
}

TEST_F(GraphFigureTest, GalleryGraphsAllStand)
{
    for (const char *name : { "graphs-en.json", "graphs-ar.json" }) {
        QFile file(QStringLiteral(IVRA_GRAPH_GALLERY_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const Lesson lesson = Lesson::fromJson(*Value::parseJson(QString::fromUtf8(file.readAll())));
        int graphs = 0;
        int graphSteps = 0;
        for (const LessonStep &step : lesson.steps) {
            // Comparing the count before and after the blocks makes a step with several graphs
            // count once in graphSteps.
            const int before = graphs;
            for (const BoardBlock &block : step.blocks) {
                const auto *figure = std::get_if<FigureBlock>(&block.block);
                graphs += figure && figure->kind == u"graph";
            }
            graphSteps += graphs > before;
        }
        // Guards against a gallery with too few graphs, for which the checks below would pass
        // while proving little.
        EXPECT_GE(graphs, 12) << name;
        for (const double width : { 640.0, 1000.0 }) {
            // One layout is used for all the steps at a given width, so each step starts where the
            // previous one ended.
            BoardLayout layout = board(width, QLatin1String(name).contains(u"-ar"), figureEngine());
            int frames = 0;
            for (size_t i = 0; i < lesson.steps.size(); ++i) {
                // Holding the shared pointer keeps the old frame alive, so a new frame cannot
                // reuse its address and be mistaken for it in the comparison below.
                const std::shared_ptr<GraphFrame> before = layout.lastGraph;
                const double y0 = layout.y;
                layout.addStep(int(i), lesson.steps[i]);
                frames += layout.lastGraph != before;
                EXPECT_GT(layout.y, y0) << name << " " << width << " step " << i;
            }
            // No graph was taken back: every step with one leaves a new last graph.
            EXPECT_EQ(frames, graphSteps) << name << " " << width;
        }
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
