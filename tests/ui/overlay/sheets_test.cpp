/*
 * Tests modal bottom sheets: their size and place, dragging, and which presses close them. The
 * fixture shows a 400 by 800 window with a navigator and a home page, from which each sheet opens.
 * A test advances the clock by kEnterMs so that the sheet is at rest, acts on it, runs settle()
 * and looks at the optional that collect() fills when the sheet closes. Sheets that stayed open in
 * a loop are popped, and kExitMs is run off, so that the next case starts with home on top.
 */
#include "ui/navigation/ui_test_support.h"

#include <ui/navigation/navigator.h>
#include <ui/overlay/modal_barrier.h>
#include <ui/overlay/sheets.h>

#include <core/clock.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using ivra::test::collect;
using test::advance;
using test::settle;

// Content that prefers a height but takes whatever the sheet gives it.
class SheetContent final : public QWidget {
public:
    explicit SheetContent(int height)
        : m_height(height)
    {
    }
    // Just a preference: with no fixed or minimum size set, the sheet can make the content lower,
    // higher or wider than this.
    [[nodiscard]] QSize sizeHint() const override { return { 100, m_height }; }

private:
    int m_height;
};

QWidget *sheetOfHeight(int height)
{
    return new SheetContent(height);
}

class SheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator = new Navigator(&window);
        navigator->setGeometry(window.rect());
        navigator->show();
        home = new QLabel(QStringLiteral("home"));
        navigator->pushRoute(home, {});
    }

    // Drags the sheet's content down by dy from its middle.
    static void drag(QWidget *content, int dy)
    {
        // The mouse events go to the layer around the content, and content->geometry() is already
        // in that layer's coordinates.
        QWidget *layer = content->parentWidget();
        // Read once before the press, because the content moves or changes size during the drag.
        const QPoint from = content->geometry().center();
        QTest::mousePress(layer, Qt::LeftButton, {}, from);
        // A move event has no button of its own, so the left one is passed as held down; without
        // it this would be a plain hover.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), layer->mapToGlobal(from + QPoint(0, dy)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &move);
        QTest::mouseRelease(layer, Qt::LeftButton, {}, from + QPoint(0, dy));
    }

    ScopedFakeClock clock;
    test::TestWindow window;
    Navigator *navigator = nullptr;
    QWidget *home = nullptr;
};

TEST_F(SheetsTest, SlidesUpToTheBottomEdgeAtItsHeight)
{
    struct Case {
        const char *name;
        int contentHeight;
        SheetOptions options;
        // The window is 800 high, so the cap gives 800 * 9 / 16 = 450 and the fraction 800 * 0.93
        // = 744, which also shows that a fraction overrides the content's preferred 100.
        int expectedHeight;
    };
    const Case cases[] = {
        { "content height", 300, {}, 300 },
        { "capped at 9/16 without scroll control", 700, {}, 450 },
        { "scroll controlled", 700, { .scrollControlled = true }, 700 },
        { "height fraction", 100, { .heightFraction = 0.93, .scrollControlled = true }, 744 },
        { "narrower than the window", 300, { .maxWidth = 300 }, 300 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *content = sheetOfHeight(c.contentHeight);
        std::optional<Value> result;
        collect(showModalBottomSheet(
                    home, [content] { return content; }, c.options),
            &result);
        EXPECT_EQ(content->y(), 800) << "starts below the bottom edge";
        advance(*clock, SheetOptions::kEnterMs);
        // QRect::bottom() is top + height - 1, so a sheet that touches the lower edge of an 800 px
        // window ends at 799.
        EXPECT_EQ(content->geometry().bottom(), 799);
        EXPECT_EQ(content->height(), c.expectedHeight);
        // Without a maxWidth above 0 the sheet takes the window's full width.
        EXPECT_EQ(content->width(), c.options.maxWidth > 0 ? c.options.maxWidth : 400);

        navigator->pop(Value(c.name));
        settle();
        // The value given to pop() arrives before the sheet has finished sliding out.
        EXPECT_EQ(result, std::optional(Value(c.name)));
        advance(*clock, SheetOptions::kExitMs);
    }
}

TEST_F(SheetsTest, DraggingDownPastHalfItsHeightClosesIt)
{
    struct Case {
        int dy;
        bool enableDrag;
        bool closes;
    };
    // Half of 300 is 150, so 100 falls short and 160 is enough; the last case makes the same 160
    // px drag with dragging turned off.
    for (const Case c : { Case { 100, true, false }, Case { 160, true, true }, Case { 160, false, false } }) {
        SCOPED_TRACE(c.dy);
        QWidget *content = sheetOfHeight(300);
        std::optional<Value> result;
        collect(showModalBottomSheet(home, [content] { return content; }, { .enableDrag = c.enableDrag }), &result);
        advance(*clock, SheetOptions::kEnterMs);

        drag(content, c.dy);
        settle();
        EXPECT_EQ(result.has_value(), c.closes);
        if (!c.closes) {
            // 800 - 300 = 500. The clock has not moved since the release, so the sheet is back at
            // once.
            EXPECT_EQ(content->y(), 500) << "snaps back";
            navigator->pop();
        }
        advance(*clock, SheetOptions::kExitMs);
    }
}

TEST_F(SheetsTest, ASheetWithADragExtentIsResizedWithinItsRangeAndClosesBelowIt)
{
    QWidget *content = sheetOfHeight(100);
    std::optional<Value> result;
    collect(showModalBottomSheet(home, [content] { return content; },
                { .heightFraction = 0.72, .scrollControlled = true, .dragExtent = SheetExtentRange { 0.4, 0.95 } }),
        &result);
    advance(*clock, SheetOptions::kEnterMs);
    // 0.72 * 800 = 576; the content's preferred 100 plays no part.
    EXPECT_EQ(content->height(), 576) << "starts at its initial share";

    struct Step {
        int dy;
        int height; // at rest after the drag
    };
    // The range is 0.4 * 800 = 320 to 0.95 * 800 = 760, and each drag goes on from the height the
    // last one left. 576 + 200 = 776 is held at 760; 760 - 400 = 360 is kept as it is; 360 - 100 =
    // 260 is under the smallest height but over half of it, so the sheet returns to 320.
    for (const Step step : { Step { -200, 760 }, Step { 400, 360 }, Step { 100, 320 } }) {
        SCOPED_TRACE(step.dy);
        drag(content, step.dy);
        settle();
        EXPECT_FALSE(result) << "still open";
        EXPECT_EQ(content->height(), step.height);
        EXPECT_EQ(content->geometry().bottom(), 799);
    }
    // 320 - 200 = 120 is less than 160, so this one closes the sheet.
    drag(content, 200); // past half of the smallest sheet
    settle();
    EXPECT_TRUE(result);
    advance(*clock, SheetOptions::kExitMs);
}

TEST_F(SheetsTest, BarrierTapClosesOnlyDismissibleSheets)
{
    for (const bool dismissible : { true, false }) {
        QWidget *content = sheetOfHeight(300);
        std::optional<Value> result;
        collect(showModalBottomSheet(home, [content] { return content; }, { .isDismissible = dismissible }), &result);
        advance(*clock, SheetOptions::kEnterMs);

        // The sheet covers y from 500 down, so y = 100 is on the barrier.
        QTest::mouseClick(content->parentWidget(), Qt::LeftButton, {}, QPoint(200, 100));
        settle();
        EXPECT_EQ(result.has_value(), dismissible);
        if (!dismissible)
            navigator->pop();
        advance(*clock, SheetOptions::kExitMs);
    }
}

// The content is the sheet's box; what it casts past itself (a frame's shadow) the layer paints
// over the barrier, where a press is on the barrier.
TEST_F(SheetsTest, ContentIsTheBoxAndAPressWhereItCastsIsOnTheBarrier)
{
    struct Case {
        const char *name;
        QPoint press; // in the window's coordinates
        bool closes;
    };
    // The box covers x 50 to 349 from y = 500 down. The shadow reaches 20 px further at the sides
    // and 30 px above, so (200, 490) and (45, 600) lie in the shadow but outside the box.
    const Case cases[] = {
        { "in the shadow above the box", { 200, 490 }, true },
        { "in the shadow beside the box", { 45, 600 }, true },
        { "in the box", { 200, 530 }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *content = sheetOfHeight(300);
        std::optional<Value> result;
        collect(showModalBottomSheet(home, [content] { return content; }, { .maxWidth = 300 }), &result);
        advance(*clock, SheetOptions::kEnterMs);
        EXPECT_EQ(content->geometry(), QRect(50, 500, 300, 300)) << "the box is 300 wide, at its height";
        ModalBarrier *layer = ModalBarrier::of(content);
        ASSERT_TRUE(layer);
        // The painter reads the geometry each time it runs, so the shadow follows the box.
        layer->setCastPainter([content](QPainter &p, const QRegion &) {
            p.fillRect(content->geometry().adjusted(-20, -30, 20, 0), QColor(0, 0, 0, 90));
        });
        if (c.closes) {
            const QImage shown = window.grab().toImage();
            // (5, 300) is barrier without shadow. The pressed point must be darker, which proves
            // that it really lies in the painted shadow.
            EXPECT_LT(shown.pixelColor(c.press).lightness(), shown.pixelColor(5, 300).lightness())
                << "the layer paints the shadow over the barrier";
        }

        // Sent to the native window, not to a chosen widget, so Qt itself finds the widget under
        // the point. A click sent straight to the layer would not show who receives the press.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, c.press);
        settle();
        EXPECT_EQ(result.has_value(), c.closes);
        if (!c.closes)
            navigator->pop();
        advance(*clock, SheetOptions::kExitMs);
    }
}

} // namespace
} // namespace ivra::ui
