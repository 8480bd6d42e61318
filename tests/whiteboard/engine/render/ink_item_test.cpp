/*
 * Checks how ink is revealed over time, first on single items and then through the painter.
 * Strokes, text and fades are built by hand with simple geometry, so that the traced length, the
 * clips and the pen position can be worked out on paper. localProgress links the two halves: it
 * turns the board's step and progress into an item's own time from 0 to 1. The painter tests then
 * look at pixels to see that this time, the pen marker and the scale reach the image.
 */
#include "board_fixture.h"
#include "test_controller.h"

#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/engine/render/ink_painter.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// The constructor already moves to the first point, so the path holds just the one line.
QPainterPath segment(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath box(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

class InkItemTest : public BoardFixture { };

TEST_F(InkItemTest, AFilledShapeIsOutlinedFirstThenFilled)
{
    // The outline is the whole perimeter, 2 · (100 + 50) = 300.
    const StrokeInk item(0, { { box({ 0, 0, 100, 50 }), Qt::black, 2, Qt::red, true } });
    EXPECT_DOUBLE_EQ(item.length(), 300);
    struct Case {
        double t, outline, fill;
    };
    // With a fill, the outline takes the first 0.8 of the time and the fill the rest. At 0.4 the
    // outline is 0.4 / 0.8 = 0.5 done, and at 0.9 the fill is 0.1 / 0.2 = 0.5 done. A time past 1
    // is held at the end.
    for (const Case c :
        { Case { 0, 0, 0 }, { 0.4, 0.5, 0 }, { 0.8, 1, 0 }, { 0.9, 1, 0.5 }, { 1, 1, 1 }, { 2, 1, 1 } }) {
        const StrokeInk::Reveal r = item.revealAt(c.t);
        EXPECT_NEAR(r.outline, c.outline, 1e-12) << c.t;
        EXPECT_NEAR(r.fill, c.fill, 1e-12) << c.t;
        // The budget is the length that may be traced so far: 150 of 300 at 0.4.
        EXPECT_NEAR(r.budget, c.outline * 300, 1e-9) << c.t;
    }
    // Without a fill the whole time traces the outline.
    const StrokeInk line(0, { { segment({ 0, 0 }, { 100, 0 }), Qt::black, 2, std::nullopt, true } });
    EXPECT_NEAR(line.revealAt(0.5).outline, 0.5, 1e-12);
    EXPECT_NEAR(line.penAt(0.5)->x(), 50, 1e-6);
    EXPECT_NEAR(line.penAt(1)->x(), 100, 1e-6);
}

TEST_F(InkItemTest, PartsAreTracedOneAfterAnother)
{
    const StrokeInk item(0,
        { { segment({ 0, 0 }, { 100, 0 }), Qt::black, 2, std::nullopt, true },
            { box({ 0, 0, 10, 10 }), Qt::black, 2, Qt::red, false },
            { segment({ 0, 50 }, { 0, 150 }), Qt::black, 2, std::nullopt, true } });
    EXPECT_DOUBLE_EQ(item.length(), 200); // the fill-only part adds no length
    // The bounds join the paths of all three parts and leave out the width of the pen.
    EXPECT_EQ(item.bounds(), QRectF(0, 0, 100, 150));
    // At 0.8 · 0.75 of the outline time the pen is halfway down the second stroke.
    const auto pen = item.penAt(0.8 * 0.75);
    // One filled part is enough to squeeze the outlines of the whole item into 0.8 of the time.
    // Three quarters of 200 is 150, which is 50 into the last stroke, and that one starts at y 50.
    ASSERT_TRUE(pen.has_value());
    EXPECT_NEAR(pen->x(), 0, 1e-6);
    EXPECT_NEAR(pen->y(), 100, 1e-6);
}

TEST_F(InkItemTest, AFillOnlyItemFadesInAndPensAtItsCentre)
{
    const StrokeInk item(0, { { box({ 10, 10, 40, 20 }), Qt::black, 0, Qt::red, false } });
    EXPECT_DOUBLE_EQ(item.length(), 0);
    EXPECT_DOUBLE_EQ(item.revealAt(0.5).budget, 0);
    // The fill keeps to the last fifth of the time even though there is no outline to wait for.
    EXPECT_NEAR(item.revealAt(0.9).fill, 0.5, 1e-12);
    // With no outline to follow, the pen rests at the centre of the box: 10 + 40 / 2 and 10 + 20 /
    // 2.
    EXPECT_EQ(item.penAt(0.5), QPointF(30, 20));
}

TEST_F(InkItemTest, TextIsUncoveredFromItsWritingSide)
{
    const QString arabic = QStringLiteral(u"\u0627\u0644\u0645\u0627\u0621 \u0633\u0627\u0626\u0644");
    const auto text = BoardText::make(arabic, WbFonts::body(arabic, 30, palette.ink), Qt::RightToLeft, 900);
    ASSERT_EQ(text->lines().size(), 1u);
    const BoardText::Line line = text->lines()[0];
    const TextInk item(0, text, QPointF(100, 200));
    const double left = 100 + line.left;
    const double right = left + line.width;

    const TextInk::Reveal half = item.revealAt(0.5);
    ASSERT_EQ(half.clips.size(), 1u);
    // Right to left, the clip starts at the right edge and grows leftwards. It reaches 2 past the
    // pen and 4 past the starting edge, so that overhanging glyphs are not cut off.
    EXPECT_NEAR(half.clips[0].left(), right - line.width / 2 - 2, 1e-9);
    EXPECT_NEAR(half.clips[0].right(), right + 4, 1e-9);
    EXPECT_NEAR(half.clips[0].top(), 200 + line.baseline - line.ascent - 4, 1e-9);
    EXPECT_NEAR(half.clips[0].bottom(), 200 + line.baseline + line.descent + 6, 1e-9);
    EXPECT_NEAR(item.penAt(0.5)->x(), (left + right) / 2, 1e-9);
    EXPECT_NEAR(item.penAt(0.5)->y(), 200 + line.baseline, 1e-9);
    EXPECT_TRUE(item.revealAt(1).whole);
    // No clips can mean nothing to show; whole is what tells a finished text from one that has not
    // begun.
    EXPECT_TRUE(item.revealAt(0).clips.empty());
    EXPECT_FALSE(item.revealAt(0).whole);
}

TEST_F(InkItemTest, WrappedTextIsRevealedLineByLine)
{
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    const auto text = BoardText::make(words, WbFonts::body(words, 30, palette.ink), Qt::LeftToRight, 200);
    ASSERT_GE(text->lines().size(), 3u);
    EXPECT_DOUBLE_EQ(text->width(), 200); // wrapped text is as wide as its limit
    const TextInk item(0, text, QPointF(0, 0));
    const auto &lines = text->lines();
    // Just past the first line: that line whole, the second barely begun.
    const double t = (lines[0].width + 1) / item.totalWidth();
    const TextInk::Reveal r = item.revealAt(t);
    ASSERT_EQ(r.clips.size(), 2u);
    EXPECT_NEAR(r.clips[0].right(), lines[0].left + lines[0].width + 2, 1e-6);
    // One unit of the second line is uncovered, and the clip reaches 2 further.
    EXPECT_NEAR(r.clips[1].right(), lines[1].left + 1 + 2, 1e-6);
    EXPECT_GT(r.clips[1].top(), r.clips[0].top());
    // Past the end the pen rests at the end of the last line.
    const BoardText::Line last = lines.back();
    EXPECT_EQ(item.penAt(1), QPointF(last.left + last.width, last.baseline));
}

TEST_F(InkItemTest, AFadeItemFadesInAsOneLayer)
{
    const auto text = BoardText::make(
        QStringLiteral("fade"), WbFonts::body(QStringLiteral("fade"), 20, Qt::black), Qt::LeftToRight, 500);
    // Two overlapping filled squares: faded as one layer, their overlap is no darker.
    const FadeInk item(0,
        { { box({ 10, 10, 40, 40 }), Qt::black, 0, QColor(Qt::black), false },
            { box({ 30, 10, 40, 40 }), Qt::black, 0, QColor(Qt::black), false } },
        { { text, QPointF(100, 80) } });
    // Joins the squares, which span 10 to 70 across, with the text placed at (100, 80).
    EXPECT_EQ(item.bounds(), QRectF(QPointF(10, 10), QPointF(100 + text->width(), 80 + text->height())));
    EXPECT_FALSE(item.penAt(0.5).has_value());

    const auto paint = [&item](double t) {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintInk(painter, item, t);
        // Ends painting before the image is handed back.
        painter.end();
        return image;
    };
    const QImage half = paint(0.5);
    // Half black over white is about 128. The point at x 20 lies in one square and the one at x 35
    // in both; faded one by one, the overlap would come out near 64.
    EXPECT_NEAR(half.pixelColor(20, 20).lightness(), 128, 3);
    EXPECT_EQ(half.pixelColor(35, 20), half.pixelColor(20, 20));
    EXPECT_EQ(paint(1).pixelColor(35, 20), QColor(Qt::black));
    EXPECT_EQ(paint(0).pixelColor(35, 20), QColor(Qt::white));
}

TEST(LocalProgressTest, StepsAndTimes)
{
    // A bare item with just a step and times, as localProgress needs nothing that is drawn.
    struct Item final : InkItem {
        Item(int step, double s, double e)
            : InkItem(Kind::fade, step)
        {
            start = s;
            end = e;
        }
        QRectF bounds() const override { return {}; }
    };
    const Item item(2, 0.2, 0.6);
    EXPECT_EQ(localProgress(item, -1, 0), 0); // before playback every step is later
    EXPECT_EQ(localProgress(item, 1, 1), 0);
    // An earlier step is finished whatever the progress of the current one.
    EXPECT_EQ(localProgress(item, 3, 0), 1);
    EXPECT_EQ(localProgress(item, 2, 0.2), 0); // not at its start yet
    // (0.3 - 0.2) / (0.6 - 0.2) = 0.25.
    EXPECT_NEAR(localProgress(item, 2, 0.3), 0.25, 1e-12);
    EXPECT_EQ(localProgress(item, 2, 0.6), 1);
    // An item with no duration must jump from 0 to 1 right after its start, where the plain
    // formula would divide by zero.
    const Item instant(0, 0.5, 0.5);
    EXPECT_EQ(localProgress(instant, 0, 0.5), 0);
    EXPECT_EQ(localProgress(instant, 0, 0.50001), 1);
}

class BoardPainterTest : public BoardFixture {
protected:
    QImage render(const TestController &controller, QSize size = { 400, 200 }) const
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(palette.paper);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        BoardPainter(controller).paint(painter, size);
        return image;
    }

    static int pixelsNear(const QImage &image, const QColor &color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added up, so slightly blended pixels still
                // count as the colour.
                n += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                        + std::abs(c.blue() - color.blue())
                    < 24;
            }
        }
        return n;
    }

    // One step: a long black stroke, scheduled over the whole step.
    TestController controller() const
    {
        TestController c(palette);
        // The layout is built by hand instead of through relayout, so the stroke is the one thing
        // on the board and its place is known.
        c.layout = std::make_unique<BoardLayout>(400, false, palette);
        auto item = c.layout->stroke(0, segment({ 20, 100 }, { 380, 100 }), Qt::black, 3);
        c.layout->add(item);
        c.layout->stepItems[0].push_back(item);
        return c;
    }
};

TEST_F(BoardPainterTest, ThePenMarkerShowsOnlyWhilePlaying)
{
    TestController c = controller();
    c.step = 0;
    c.progress = 0.5;
    c.playerStatus = BoardStatus::playing;
    // The stroke is black, so pixels in the brand colour come from the marker.
    const int playing = pixelsNear(render(c), palette.brand);
    EXPECT_GT(playing, 60);
    c.playerStatus = BoardStatus::paused;
    const QImage paused = render(c);
    EXPECT_EQ(pixelsNear(paused, palette.brand), 0);
    // Paused, the stroke stays half drawn.
    EXPECT_LT(paused.pixelColor(100, 100).lightness(), 80);
    EXPECT_GT(paused.pixelColor(300, 100).lightness(), 200);
    c.progress = 1; // finished items have no pen
    c.playerStatus = BoardStatus::playing;
    EXPECT_EQ(pixelsNear(render(c), palette.brand), 0);
}

TEST_F(BoardPainterTest, BeforePlaybackTheBoardIsBlankAndTheScaleApplies)
{
    TestController c = controller();
    // The step is left as the controller starts out, before playback, so not one pixel may differ
    // from the paper.
    EXPECT_EQ(render(c), [&] {
        QImage blank(400, 200, QImage::Format_ARGB32_Premultiplied);
        blank.fill(palette.paper);
        return blank;
    }());
    // Step 0 is now past and its stroke complete. At half scale the stroke moves from y 100 to y
    // 50 and spans x 10 to 190.
    c.step = 1;
    c.scale = 0.5;
    const QImage half = render(c);
    EXPECT_LT(half.pixelColor(100, 50).lightness(), 80);
    EXPECT_GT(half.pixelColor(100, 100).lightness(), 200);
}

TEST_F(BoardPainterTest, AFinishedBoardIsEveryItemAtFullProgress)
{
    TestController c(palette);
    const Lesson lesson = Lesson::fromJson(*Value::parseJson(QStringLiteral(R"({"language": "en", "steps": [
        {"say": "a", "draw": [{"type": "title", "text": "Water"}, {"type": "keybox", "text": "H2O"}]},
        {"say": "b", "draw": [{"type": "doodle", "icon": "drop", "label": "drop"}]}]})")));
    c.relayout(640, false, { lesson });
    // Both steps are past. The status is still playing, so a marker left on a finished board would
    // break the comparison.
    c.step = 2;
    c.playerStatus = BoardStatus::playing;
    const QImage board = render(c, { 640, 500 });
    QImage exported(640, 500, QImage::Format_ARGB32_Premultiplied);
    exported.fill(palette.paper);
    {
        QPainter painter(&exported);
        // The images are compared pixel by pixel, so the hint, format and paper must match those
        // in render.
        painter.setRenderHint(QPainter::Antialiasing);
        paintAllInk(painter, *c.layout);
    }
    EXPECT_EQ(board, exported);
}

} // namespace
} // namespace ivra::whiteboard
