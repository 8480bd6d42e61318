/*
 * Exercises the scaffold's widgets one by one, from the stagger gate and the page to the search
 * field and the chip, with synthetic clicks, keys and wheels and a fake clock. A test builds a
 * widget, acts on it or advances the time, then checks the callbacks, the recorded haptics and the
 * geometry or look that follow. The recorded haptics add up within a test, so a test that goes on
 * to another widget clears them first.
 */
#include "i18n/use_locale.h"
#include "ui/navigation/ui_test_support.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/scaffold/chip.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/scaffold/list_card.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/scaffold/search_field.h>
#include <ui_kit/scaffold/segmented.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <core/clock.h>

#include <ui/animation/entrance_effect.h>
#include <ui/device/fake_device.h>
#include <ui/paint/picture_run.h>
#include <ui/text/icons.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ui::HapticKind;
using ui::test::advance;

// Sends the click straight to the widget, whatever lies over it. A test about which widget
// receives a press has to go through the window instead.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class ScaffoldTest : public LocaleTest {
protected:
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    ui::test::TestWindow window;
};

TEST_F(ScaffoldTest, StaggerAnimatesOnlyTheFirstItemsOfANewList)
{
    IvraStaggerGate gate(*clock);
    QWidget twelfth(&window);
    EXPECT_EQ(gate.wrap(&twelfth, 12), &twelfth) << "items from 12 on never animate";

    // On the heap, because the wrapper returned by the gate becomes its parent and so its owner.
    auto *third = new QWidget(&window);
    QWidget *entering = gate.wrap(third, 3);
    ASSERT_NE(entering, third);
    EXPECT_EQ(third->parentWidget(), entering);
    ui::EntranceEffect *entrance = ui::EntranceEffect::of(entering);
    ASSERT_NE(entrance, nullptr);
    advance(*clock, 120); // 40 ms × 3 of delay: still hidden and low
    EXPECT_DOUBLE_EQ(entrance->opacity(), 0);
    EXPECT_DOUBLE_EQ(entrance->offset().y(), 14);
    // The time is now 720 ms, which is 600 ms after the item's 120 ms delay: the fade is complete,
    // while the rise from 14 px still has a fraction of a pixel to go.
    advance(*clock, 600);
    EXPECT_DOUBLE_EQ(entrance->opacity(), 1);
    EXPECT_GT(entrance->offset().y(), 0);
    EXPECT_LT(entrance->offset().y(), 0.5) << "the rise eases out";
    EXPECT_FALSE(ui::PictureRun::lookOf(entering).isRest()) << "a picture of its wrapper moves";
    advance(*clock, 160);
    EXPECT_TRUE(ui::PictureRun::lookOf(entering).isRest()) << "once in place the item paints itself again";

    // The steps add up to 120 + 600 + 160 + 120 = 1000 ms, past the gate's 900 ms, so the same
    // index 3 that was wrapped before now comes back unchanged.
    advance(*clock, 120); // one second since the gate started
    QWidget late(&window);
    EXPECT_EQ(gate.wrap(&late, 3), &late) << "items built after 0.9 s appear as they are";

    IvraStaggerGate fresh(*clock);
    QWidget first(&window);
    EXPECT_NE(fresh.wrap(&first, 0), &first) << "a new gate starts its own window";
}

// What lies under the add button: the presses and wheels that reach it.
class Under final : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int wheels = 0;

protected:
    // Neither handler calls the base class, which would ignore the event and let it go on to the
    // parent. Each event is therefore counted once and stops here.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void wheelEvent(QWheelEvent *) override { ++wheels; }
};

// Sends a wheel event to the native window, so Qt itself finds the widget under the point. An
// angle of -120 is one notch of an ordinary wheel, turned towards the user.
void wheelAt(QWidget &window, QPoint at)
{
    QWheelEvent wheel(at, window.mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.windowHandle(), &wheel);
}

// The add button's glow lies over the list, which keeps every press and wheel there; the button
// itself takes its own.
TEST_F(ScaffoldTest, FloatingAddLeavesThePressesAndWheelsAroundTheButtonToTheList)
{
    auto *holder = new ShadowHolder(&window);
    holder->setGeometry(window.rect());
    // Created before the add button, so the button, a later sibling, lies above it over the whole
    // window.
    auto *list = new Under(holder);
    list->setGeometry(window.rect());
    holder->show();
    int taps = 0;
    auto *add = new IvraFloatingAdd(holder, holder->shadows(), QStringLiteral("New"), [&] { ++taps; });
    const QRect button(105, 600, IvraFloatingAdd::kWidth, IvraFloatingAdd::kHeight);
    add->move(button.topLeft());
    add->show();
    // Lets the button's pop finish; the checks below rely on its resting geometry.
    advance(*clock, 1400);
    ASSERT_EQ(add->geometry(), button);
    // Makes sure the cases mean something: the points outside the button lie 12, 15 and 18 px from
    // its edges, all inside the 20 px that the glow is shown to cover here.
    ASSERT_TRUE(add->button()->castArea().translated(button.topLeft()).contains(button.adjusted(-20, -20, 20, 20)))
        << "the glow's reach";

    struct Case {
        const char *where;
        QPoint at;
        bool onButton;
    };
    const Case cases[] = {
        { "on it", button.center(), true },
        { "above", button.topLeft() + QPoint(40, -12), false },
        { "beside", QPoint(button.right() + 15, button.center().y()), false },
        { "below", button.bottomLeft() + QPoint(10, 18), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // The counters run on through the cases, so each case compares with the values it started
        // from.
        const int presses = list->presses;
        const int wheels = list->wheels;
        const int tapped = taps;
        // Goes through the window and not to a widget, so the button's own hit area decides
        // whether the press reaches it or the list.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, c.at);
        wheelAt(window, c.at);
        EXPECT_EQ(list->presses - presses, c.onButton ? 0 : 1);
        EXPECT_EQ(list->wheels - wheels, c.onButton ? 0 : 1);
        EXPECT_EQ(taps - tapped, c.onButton ? 1 : 0);
    }
}

// The default back arrow is swapped for the forward one in a right-to-left language, so that it
// still points back. Another icon, such as the close cross, has no direction and is kept.
TEST_F(ScaffoldTest, PageBackIconFollowsTheReadingDirection)
{
    struct Case {
        const char *locale;
        uint icon;
        uint shown;
    };
    const Case cases[] = {
        { "en", icons::round::kArrowBack, icons::round::kArrowBack },
        { "ar", icons::round::kArrowBack, icons::round::kArrowForward },
        { "ar", icons::round::kClose, icons::round::kClose }, // a chosen icon stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        useLocale(QString::fromLatin1(c.locale));
        int backs = 0;
        IvraPage page(&window,
            { .title = QStringLiteral("Recordings"),
                .onBack = [&] { ++backs; },
                .backIcon = c.icon,
                .haptics = &device->haptics() });
        page.resize(400, 800);
        page.show();
        ASSERT_NE(page.backButton(), nullptr);
        EXPECT_EQ(page.backButton()->icon(), c.shown);
        click(page.backButton());
        EXPECT_EQ(backs, 1);
        EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::LightImpact });
        // The fake device lives for the whole test; without this the next case would see two
        // impacts where it expects exactly one.
        device->fakeHaptics().clear();
    }
}

TEST_F(ScaffoldTest, PageShowsASubtitleOnlyWhenThereIsOne)
{
    IvraPage bare(&window, { .title = QStringLiteral("Library"), .haptics = nullptr });
    EXPECT_EQ(bare.backButton(), nullptr) << "no onBack, no back button";
    EXPECT_EQ(bare.subtitleLabel(), nullptr);
    // The title is not a QLabel, so a page without a subtitle has no label at all.
    EXPECT_TRUE(bare.findChildren<QLabel *>().isEmpty());

    IvraPage page(
        &window, { .title = QStringLiteral("Library"), .subtitle = QStringLiteral("Your sets"), .haptics = nullptr });
    auto *subtitle = qobject_cast<QLabel *>(page.subtitleLabel());
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(), QStringLiteral("Your sets"));
    auto *fade = ui::EntranceEffect::of(subtitle);
    ASSERT_NE(fade, nullptr);
    // The fade has only reached the end of its delay here, so the opacity is still 0; by 1200 ms
    // it is complete.
    advance(*clock, 400);
    EXPECT_DOUBLE_EQ(fade->opacity(), 0) << "the subtitle waits 400 ms";
    advance(*clock, 800);
    EXPECT_DOUBLE_EQ(fade->opacity(), 1);
}

TEST_F(ScaffoldTest, PageKeepsItsColumnWithinTheMaximumWidthAndPinsTheBottom)
{
    auto *body = new QWidget;
    auto *bottom = new QWidget;
    bottom->setFixedHeight(54);
    IvraPage page(&window,
        { .title = QStringLiteral("Sets"), .body = body, .bottom = bottom, .maxWidth = 300, .haptics = nullptr });
    page.resize(400, 800);
    page.show();
    const QRect bodyBox(body->mapTo(&page, QPoint()), body->size());
    EXPECT_EQ(bodyBox.width(), 300);
    // The 300 px column is centred in the 400 px page: (400 - 300) / 2 = 50 on either side.
    EXPECT_EQ(bodyBox.left(), 50);
    const QRect bottomBox(bottom->mapTo(&page, QPoint()), bottom->size());
    // Within the column the bottom widget is inset by 16 px a side, which puts it at 66 with a
    // width of 268.
    EXPECT_EQ(bottomBox.left(), 50 + 16);
    EXPECT_EQ(bottomBox.width(), 300 - 32);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The widget ends 14 px
    // above the page's foot, at 786, and being 54 px high it starts at 732.
    EXPECT_EQ(bottomBox.bottom() + 1, 800 - 14);
}

TEST_F(ScaffoldTest, SegmentedReportsOnlyANewChoice)
{
    std::vector<int> changes;
    IvraSegmented segmented(
        &window, { QStringLiteral("All"), QStringLiteral("Quizzes"), QStringLiteral("Cards") }, 1,
        [&](int index) { changes.push_back(index); }, &device->haptics());
    segmented.resize(360, 60);
    segmented.show();

    click(segmented.segment(1));
    EXPECT_TRUE(changes.empty()) << "the selected segment does nothing";
    EXPECT_TRUE(device->fakeHaptics().calls().empty());

    click(segmented.segment(2));
    EXPECT_EQ(changes, std::vector { 2 });
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::SelectionClick });
    // A click reports the choice but does not change the selection; that is left to whoever owns
    // the index.
    EXPECT_EQ(segmented.selected(), 1) << "the screen passes the new index back in";

    // Setting the index from outside must not report it again, or an owner that answers the
    // callback this way would be called back by its own change. The list of changes still holding
    // a single 2 shows both this and that the click after it is ignored.
    segmented.setSelected(2);
    click(segmented.segment(2));
    EXPECT_EQ(changes, std::vector { 2 });
}

TEST_F(ScaffoldTest, ListCardTakesOnlyTheGesturesItHasCallbacksFor)
{
    int taps = 0;
    int longPresses = 0;
    IvraListCard both(
        &window, { .onTap = [&] { ++taps; }, .onLongPress = [&] { ++longPresses; }, .haptics = &device->haptics() });
    both.resize(300, 80);
    both.show();
    click(&both);
    EXPECT_EQ(taps, 1);
    QTest::mousePress(&both, Qt::LeftButton, {}, QPoint(20, 20));
    // The long press fires while the button is still held, once the fake clock reaches the limit;
    // the release that follows must not count as a tap.
    advance(*clock, IvraListCard::kLongPressMs);
    QTest::mouseRelease(&both, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(taps, 1) << "a long press is not also a tap";
    EXPECT_EQ(device->fakeHaptics().calls(), (std::vector { HapticKind::LightImpact, HapticKind::MediumImpact }));

    device->fakeHaptics().clear();
    // Haptics are supplied but no callbacks, so silence here shows that the card feels a gesture
    // only when it has something to do for it.
    IvraListCard none(&window, { .haptics = &device->haptics() });
    none.resize(300, 80);
    none.show();
    click(&none);
    QTest::mousePress(&none, Qt::LeftButton, {}, QPoint(20, 20));
    advance(*clock, IvraListCard::kLongPressMs);
    QTest::mouseRelease(&none, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(device->fakeHaptics().calls().empty());
}

TEST_F(ScaffoldTest, SearchFieldClearEmptiesTheControllerAndReportsIt)
{
    IvraSearchField::TextController controller(QStringLiteral("alg"));
    QStringList reported;
    IvraSearchField field(&window, &controller, QStringLiteral("Search"), [&](QString text) { reported << text; });
    field.resize(360, 56);
    field.show();
    // The controller's starting text already shows the clear button, though nothing has been typed
    // or reported yet.
    EXPECT_TRUE(field.clearButton()->isVisible());

    QTest::keyClicks(field.lineEdit(), QStringLiteral("e"));
    EXPECT_EQ(controller.value(), QStringLiteral("alge"));
    click(field.clearButton());
    // Clearing is reported once, as an empty string, and the starting text \"alg\" is not reported
    // at all.
    EXPECT_EQ(reported, (QStringList { QStringLiteral("alge"), QString() }));
    EXPECT_TRUE(controller.value().isEmpty());
    EXPECT_TRUE(field.lineEdit()->text().isEmpty());
    EXPECT_FALSE(field.clearButton()->isVisible());
}

TEST_F(ScaffoldTest, EmptyStateFloatsItsIconThreePixelsEachWay)
{
    ShadowHolder holder(&window);
    IvraEmptyState empty(&holder, holder.shadows(),
        { .icon = icons::round::kQuiz,
            .accent = Qt::cyan,
            .title = QStringLiteral("No quizzes"),
            .message = QStringLiteral("Make one"),
            .actionLabel = QStringLiteral("New quiz"),
            .onAction = [] {} });
    // The float starts at its upper end. One kFloatMs is a single way, from -3 to 3, so a full
    // cycle takes two.
    EXPECT_DOUBLE_EQ(empty.floatOffset(), -3);
    // Frames keep the shared cadence, so the last one may fall a frame short of a turn, where the
    // eased offset is all but still.
    advance(*clock, IvraEmptyState::kFloatMs);
    EXPECT_NEAR(empty.floatOffset(), 3, 1e-3);
    advance(*clock, IvraEmptyState::kFloatMs);
    EXPECT_NEAR(empty.floatOffset(), -3, 1e-3);
}

TEST(ChipTest, InkIsTheColourThirtyPercentTowardsBlack)
{
    IvraChip chip(nullptr, QStringLiteral("Math"), QColor(200, 100, 0));
    // Each channel keeps 70 %: 200 becomes 140, 100 becomes 70 and 0 stays 0.
    EXPECT_EQ(chip.inkColor(), QColor(140, 70, 0));
}

} // namespace
} // namespace ivra::kit
