/*
 * Lays small lessons onto a board and checks where the cursor ends up, which ink is filed under
 * which step, and when each item is drawn. Some tests drive addStep, addSeparator and schedule on
 * one BoardLayout directly, others give whole lessons to layoutLessons. The expected heights build
 * on the same numbers: the cursor starts at 40, a block adds its own height and a gap of 26, and
 * 40 stays free below the last one. Figures come from a fake engine, so that drawing, moving the
 * cursor and throwing can be set case by case.
 */
#include "board_fixture.h"

#include <whiteboard/engine/render/lesson_board.h>
#include <whiteboard/engine/render/lesson_limits.h>

#include <core/log.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;

class BoardLayoutTest : public BoardFixture {
protected:
    static LessonStep stepOf(std::vector<BoardBlock> blocks)
    {
        return LessonStep { QStringLiteral("say"), std::move(blocks) };
    }

    static FigureBlock figureOf(const char *kind, const char *caption, ValueMap fields = {})
    {
        return FigureBlock { QLatin1String(kind), std::move(fields), QLatin1String(caption) };
    }

    // A stroke of the given traced length filed under step 0.
    static void addStroke(BoardLayout &layout, double length)
    {
        // A straight path, so its traced length is exactly the number the test gives.
        QPainterPath path(QPointF(0, 0));
        path.lineTo(length, 0);
        auto item = layout.stroke(0, path, Qt::black);
        // The item is added to the board and then filed by hand, because schedule finds its items
        // through stepItems. Going around addStep leaves the cursor alone and keeps other ink out
        // of the timing.
        layout.add(item);
        layout.stepItems[0].push_back(item);
    }
};

TEST_F(BoardLayoutTest, CursorStepsAndHeights)
{
    BoardLayout layout = board();
    EXPECT_EQ(layout.y, 40);
    // A step without blocks gets a bottom of its own but no gap, so the cursor stays at 40.
    layout.addStep(0, LessonStep { QStringLiteral("only words"), {} });
    EXPECT_EQ(layout.y, 40);
    EXPECT_EQ(layout.bottoms.at(0), 40);
    EXPECT_TRUE(layout.itemsOf(0).empty());
    EXPECT_EQ(layout.heightUpTo(0), 80);

    layout.addStep(1, stepOf({ { DividerBlock {} } }));
    EXPECT_EQ(layout.y, 40 + 16 + 26);
    layout.addStep(2, stepOf({ { DividerBlock {} }, { DividerBlock {} } }));
    EXPECT_EQ(layout.y, 82 + 2 * (16 + 26));
    // Step 1 ends at 40 + 16 + 26 = 82 and the free space below makes 122. A step that was not
    // laid out, such as 9, gives the height of the whole board, and -1 gives the free space alone.
    EXPECT_EQ(layout.heightUpTo(1), 82 + 40);
    EXPECT_EQ(layout.heightUpTo(9), layout.y + 40);
    EXPECT_EQ(layout.itemsOf(2).size(), 2u);
    EXPECT_TRUE(layout.itemsOf(7).empty());
    EXPECT_EQ(layout.heightUpTo(-1), 40);
}

TEST_F(BoardLayoutTest, SeedsComeFromOneCounter)
{
    BoardLayout layout = board();
    EXPECT_EQ(layout.nextSeed(), 20);
    EXPECT_EQ(layout.nextSeed(), 33);
    EXPECT_EQ(layout.nextSeed(), 46);
}

TEST_F(BoardLayoutTest, ALessonSeparatorLeadsItsStep)
{
    BoardLayout layout = board();
    layout.addStep(0, stepOf({ { DividerBlock {} } }));
    const double before = layout.y;
    // The separator is filed under step 1 before that step is laid out, so addStep has to append
    // to the step's items. If it started the list afresh, the separator would not be revealed with
    // its step.
    layout.addSeparator(1);
    EXPECT_EQ(layout.y, before + 64);
    layout.addStep(1, stepOf({ { DividerBlock {} } }));
    ASSERT_EQ(layout.itemsOf(1).size(), 2u);
    // Item 0 is the divider of step 0, so the separator is item 1. Its left edge is a quarter of
    // the board's width.
    EXPECT_EQ(layout.itemsOf(1).front(), layout.items.at(1));
    EXPECT_NEAR(layout.itemsOf(1).front()->bounds().left(), 250, 1e-9);

    // The player's relayout: Arabic lessons right to left, a separator before the second
    // lesson, steps numbered across lessons.
    Lesson first;
    first.language = QStringLiteral("en");
    first.steps = { stepOf({ { TitleBlock { QStringLiteral("Water") } } }) };
    Lesson second; // "ar" by default
    second.steps = { stepOf({ { TitleBlock { QStringLiteral(u"\u0627\u0644\u0645\u0627\u0621") } } }), stepOf({}) };
    // The direction passed in is false, yet the lesson's language decides: the English title
    // starts at the left, the Arabic one ends at the right, and the board keeps the direction of
    // the last lesson. The empty third step still gets a bottom.
    const auto board = layoutLessons(1000, false, palette, { first, second });
    EXPECT_TRUE(board->rtl);
    EXPECT_EQ(board->bottoms.size(), 3u);
    ASSERT_EQ(board->itemsOf(1).size(), 3u); // separator, title, underline
    EXPECT_LT(board->itemsOf(0).front()->bounds().left(), 100);
    EXPECT_GT(board->itemsOf(1).at(1)->bounds().right(), 900);

    // A width nothing can be measured against lays out nothing.
    for (const double width : { qQNaN(), qInf(), -qInf(), 0.0, -5.0 }) {
        const auto none = layoutLessons(width, false, palette, { first, second });
        EXPECT_TRUE(none->items.empty()) << width;
        EXPECT_TRUE(none->bottoms.empty()) << width;
    }
}

TEST_F(BoardLayoutTest, ABoardStopsAtItsInkBudget)
{
    BulletsBlock bullets;
    for (int i = 0; i < kMaxListItems; ++i)
        bullets.items << QStringLiteral("a");
    Lesson lesson;
    for (int s = 0; s < 10; ++s) {
        std::vector<BoardBlock> blocks(kMaxBlocksPerStep, BoardBlock { bullets });
        lesson.steps.push_back(stepOf(std::move(blocks)));
    }
    const auto board = layoutLessons(1000, false, palette, { lesson });
    const auto oneBlock = layoutLessons(1000, false, palette, { Lesson { .steps = { stepOf({ { bullets } }) } } });
    // The board may run over the limit, but by less than the ink of one block. That amount is
    // measured on a board with a single block, so the test does not depend on how many items a
    // bullet draws.
    EXPECT_GE(board->items.size(), size_t(kMaxBoardInkItems));
    EXPECT_LT(board->items.size(), kMaxBoardInkItems + oneBlock->items.size());
    EXPECT_EQ(board->bottoms.size(), 10u) << "every step still has its place";
}

TEST_F(BoardLayoutTest, ScheduleSpreadsAStepOverItsNarration)
{
    // Times are shares of the narration. A stroke of 500 takes 0.1231 · 5 s, about 0.62 s, and the
    // pause after it is 0.18 · 5 s = 0.9 s. Four strokes of 393.75 need about 1.94 s at that pace,
    // more than the 1.8 s between 0.03 and 0.93, so the pauses go and each stroke gets 0.9 / 4 =
    // 0.225.
    struct Case {
        const char *name;
        std::vector<double> lengths;
        std::chrono::milliseconds narration;
        std::vector<std::pair<double, double>> times;
    };
    // 0.32 · 393.75 = 0.42 · 300: four strokes weigh what four texts 300 wide do.
    const Case cases[] = {
        { "two strokes with pauses", { 500, 500 }, 5000ms, { { 0.03, 0.1531 }, { 0.3331, 0.4562 } } },
        { "four compressed", { 393.75, 393.75, 393.75, 393.75 }, 2000ms,
            { { 0.03, 0.255 }, { 0.255, 0.48 }, { 0.48, 0.705 }, { 0.705, 0.93 } } },
        { "no narration is 0.8 s", { 10 }, 0ms, { { 0.03, 0.03 + 0.25 / 0.8 } } },
        { "ends are capped at 1", { 100000 }, 1000ms, { { 0.03, 0.93 } } },
    };
    for (const Case &c : cases) {
        BoardLayout layout = board();
        for (const double length : c.lengths)
            addStroke(layout, length);
        layout.schedule(0, c.narration);
        for (size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_NEAR(layout.itemsOf(0)[i]->start, c.times[i].first, 1e-4) << c.name << " " << i;
            EXPECT_NEAR(layout.itemsOf(0)[i]->end, c.times[i].second, 1e-4) << c.name << " " << i;
        }
    }
    BoardLayout layout = board();
    layout.schedule(3, 1000ms); // a step without items: nothing happens
    // Looking up a missing step must not leave an empty entry behind.
    EXPECT_TRUE(layout.stepItems.empty());
}

// A figure engine stand-in: draws what the test asks for.
struct FakeFigures {
    QRectF draws; // an empty rect: draws nothing
    // Added to the cursor after drawing; a negative value moves it up.
    double moves = 100;
    bool fails = false;

    FigureEngine engine() const
    {
        // Captures a copy, so the engine stays usable after the struct it was made from is gone.
        return { [*this](Fig &fig, const QString &, const ValueMap &) {
                    BoardLayout &layout = fig.layout;
                    // The work state and the seed are changed even when nothing is drawn, so the
                    // test can tell what is restored and what is kept.
                    layout.workKeys = QStringList { QStringLiteral("changed") };
                    layout.workStep = fig.step;
                    layout.nextSeed();
                    if (!draws.isEmpty()) {
                        QPainterPath path;
                        // The rect is given relative to the cursor: y 0 lands at 40 on a fresh
                        // board.
                        path.addRect(draws.translated(0, layout.y));
                        layout.add(layout.stroke(fig.step, path, Qt::black));
                    }
                    layout.y += moves;
                    // Thrown last, when ink is already added and the cursor moved, so that there
                    // is something to take back.
                    if (fails)
                        throw std::runtime_error("figure failed");
                    return true;
                },
            {} };
    }
};

TEST_F(BoardLayoutTest, FiguresStandOrAreTakenBack)
{
    struct Case {
        const char *name;
        FakeFigures figures;
        bool stands;
    };
    // Ink may reach 160 past either side of the 1000 wide board: -160 + 1320 = 1160 stands, 900 +
    // 261 = 1161 does not. Moving up by 26 undoes just the gap left by the block above, while 28
    // would reach into that block.
    const Case cases[] = {
        { "in bounds", { QRectF(100, 0, 300, 100) }, true },
        { "at the side margins' limit", { QRectF(-160, 0, 1320, 100) }, true },
        { "161 left of the board", { QRectF(-161, 0, 300, 100) }, false },
        { "past the right limit", { QRectF(900, 0, 261, 100) }, false },
        { "draws nothing", { QRectF() }, false },
        { "fails", { QRectF(100, 0, 300, 100), 100, true }, false },
        { "cursor too far down", { QRectF(100, 0, 300, 100), 2401 }, false },
        { "cursor moved up by 26 (added to the last graph)", { QRectF(100, -26, 300, 20), -26 }, true },
        { "cursor moved up by 28", { QRectF(100, -28, 300, 20), -28 }, false },
    };
    const LogCapture quiet; // the failing figure is logged
    for (const Case &c : cases) {
        BoardLayout layout = board(1000, false, c.figures.engine());
        layout.workKeys = QStringList { QStringLiteral("kept") };
        layout.addStep(0, stepOf({ { figureOf("venn", "A caption") } }));
        EXPECT_EQ(layout.seed, 20) << c.name; // taking back keeps the seed counter moving
        if (c.stands) {
            EXPECT_EQ(layout.items.size(), 1u) << c.name;
            EXPECT_EQ(layout.workKeys, QStringList { "changed" }) << c.name;
            EXPECT_EQ(layout.y, 40 + c.figures.moves + 26) << c.name;
            continue;
        }
        // Replaced by its caption as a middle-size ink paragraph.
        ASSERT_EQ(layout.items.size(), 1u) << c.name;
        const auto *caption = as<TextInk>(layout.items[0]);
        ASSERT_NE(caption, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(caption->text().style().fontSize, 31 * 1.05) << c.name;
        // The caption starts at 40, which shows that the cursor was put back before the text was
        // laid out.
        EXPECT_EQ(caption->offset(), QPointF(36, 40)) << c.name;
        EXPECT_EQ(layout.workKeys, QStringList { "kept" }) << c.name;
        // The value a new board starts with, as the test sets workKeys but not workStep.
        EXPECT_EQ(layout.workStep, -9) << c.name;
        EXPECT_EQ(layout.y, 40 + caption->text().height() + 26) << c.name;
    }
}

TEST_F(BoardLayoutTest, WithoutTheFigureEngineFiguresFallBackToText)
{
    BoardLayout layout = board();
    // The first figure has neither caption nor code and adds no item, the second falls back to its
    // code with the outer spaces trimmed, and the third to its caption.
    layout.addStep(0,
        stepOf({ { figureOf("graph", "") }, { figureOf("code", "", { { "code", "  print(1)  " } }) },
            { figureOf("code", "Listing") } }));
    ASSERT_EQ(layout.items.size(), 2u);
    EXPECT_EQ(as<TextInk>(layout.items[0])->text().layout().text(), u"print(1)");
    EXPECT_EQ(as<TextInk>(layout.items[1])->text().layout().text(), u"Listing");
    // A figure with nothing to fall back on leaves only the gap.
    EXPECT_EQ(layout.y,
        40 + 3 * 26 + as<TextInk>(layout.items[0])->text().height() + as<TextInk>(layout.items[1])->text().height());
}

TEST_F(BoardLayoutTest, TheSameLessonsGiveTheSameBoard)
{
    const Lesson lesson = Lesson::fromJson(*Value::parseJson(QStringLiteral(R"({"language": "en", "steps": [
        {"say": "a", "draw": [{"type": "title", "text": "Water"}, {"type": "bullets", "items": ["a", "b"]},
            {"type": "flow", "nodes": ["x", "y"], "direction": "h"}, {"type": "table", "rows": [["1", "2"]]}]},
        {"say": "b", "draw": [{"type": "icons", "items": ["sun", "drop", "??"]}, {"type": "divider"}]}]})")));
    const auto a = layoutLessons(1000, false, palette, { lesson });
    const auto b = layoutLessons(1000, false, palette, { lesson });
    ASSERT_EQ(a->items.size(), b->items.size());
    for (size_t i = 0; i < a->items.size(); ++i) {
        EXPECT_EQ(a->items[i]->bounds(), b->items[i]->bounds()) << i;
        if (const auto *stroke = as<StrokeInk>(a->items[i])) {
            EXPECT_EQ(stroke->parts().at(0).path, as<StrokeInk>(b->items[i])->parts().at(0).path) << i;
        }
    }
    // Equal counters mean that both runs took the same seeds, so ink added later would match as
    // well.
    EXPECT_EQ(a->seed, b->seed);
}

} // namespace
} // namespace ivra::whiteboard
