#include "home_fixture.h"

#include <home/ui/home_recent.h>
#include <home/ui/home_tiles.h>
#include <home/ui/home_view.h>

#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/scroll_area.h>

#include "ui/navigation/ui_test_support.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class HomeViewTest : public HomeTest {
protected:
    // A home view filling a window of the width, settled past its entrances.
    IvraHomeView *show(ui::test::TestWindow &window, int width)
    {
        window.resize(width, 700);
        auto *view = new IvraHomeView(&window, {}, &fakeDevice->haptics(), *fakeClock);
        view->setGeometry(window.rect());
        view->show();
        std::vector<IvraActivity> recent;
        for (int i = 0; i < 6; ++i)
            recent.push_back({ IvraActivityKind::quiz, QStringLiteral("Quiz %1").arg(i), {}, {} });
        view->setData({ .name = QStringLiteral("Ada Lovelace"), .streak = 3, .done = 1, .recent = recent });
        advance(2000);
        return view;
    }
    void resize(ui::test::TestWindow &window, IvraHomeView *view, int width)
    {
        window.resize(width, 700);
        view->setGeometry(window.rect());
        advance(50);
    }
    void advance(int ms)
    {
        for (int step = 0; step < ms; step += 50)
            ui::test::advance(*fakeClock, 50);
        settle();
    }
    static QScrollBar *scrollBar(IvraHomeView *view)
    {
        return view->findChild<kit::IvraScrollArea *>()->verticalScrollBar();
    }
    // Where each widget that moves with the width sits in the scrolled content.
    static std::vector<QRect> places(IvraHomeView *view)
    {
        QWidget *content = view->findChild<kit::IvraScrollArea *>()->widget();
        std::vector<QRect> out;
        const auto place = [&](QWidget *widget) { out.emplace_back(widget->mapTo(content, QPoint()), widget->size()); };
        place(view->plusButton());
        place(view->recentCard());
        for (HomeRecentRow *row : view->recentCard()->rows())
            place(row);
        return out;
    }
};

TEST_F(HomeViewTest, CrossingTheWideWidthKeepsTheWidgetsTheirFocusAndTheScroll)
{
    ui::test::TestWindow window;
    IvraHomeView *view = show(window, 400);
    ASSERT_FALSE(view->isWide());
    const QPointer<QWidget> plus = view->plusButton();
    const QPointer<HomeRecentCard> recent = view->recentCard();
    const std::vector<HomeRecentRow *> rows = recent->rows();
    ASSERT_EQ(rows.size(), 6u);
    const QPointer<HomeRecentRow> focused = rows[3];
    focused->setFocus();
    int scroll = 120;
    scrollBar(view)->setValue(scroll);
    ASSERT_EQ(scrollBar(view)->value(), scroll);

    for (const int width : { 900, 400, 900 }) {
        SCOPED_TRACE(width);
        resize(window, view, width);
        EXPECT_EQ(view->isWide(), width >= IvraHomeView::kWideMin);
        ASSERT_TRUE(plus && recent && focused);
        EXPECT_EQ(view->plusButton(), plus.data());
        EXPECT_EQ(view->recentCard(), recent.data());
        EXPECT_EQ(recent->rows(), rows);
        EXPECT_EQ(window.focusWidget(), focused.data());
        // Kept where the content still reaches, not back at the top.
        scroll = std::min(scroll, scrollBar(view)->maximum());
        EXPECT_GT(scroll, 0);
        EXPECT_EQ(scrollBar(view)->value(), scroll);

        // Laid out as a view built at this width.
        ui::test::TestWindow fresh;
        IvraHomeView *built = show(fresh, width);
        EXPECT_EQ(places(view), places(built));
    }
}

// Counts the paints a widget gets.
class PaintCount final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The plus button pulses for ever, moving its edge about three pixels a second: it repaints when
// that edge has moved a quarter of a pixel, not at every frame of the animation clock.
TEST_F(HomeViewTest, ThePulseRepaintsByQuarterPixelSteps)
{
    ui::test::TestWindow window;
    IvraHomeView *view = show(window, 400);
    view->findChild<kit::IvraBackdrop *>()->hide(); // its glyphs would repaint the button too
    advance(50);
    PaintCount count;
    view->plusButton()->installEventFilter(&count);
    constexpr int kFrameMs = 16;
    constexpr int kFrames = 1100 / kFrameMs; // half a pulse, from one end of its swing to the other
    for (int frame = 0; frame < kFrames; ++frame)
        ui::test::advance(*fakeClock, kFrameMs);
    EXPECT_GE(count.paints, 8); // about thirteen quarter-pixel steps
    EXPECT_LE(count.paints, kFrames / 3);
}

// The goal ring rests as a picture under the backdrop's glyphs: progress that comes later shows in
// it as in a view built with it.
TEST_F(HomeViewTest, TheRingShowsLaterProgressAsAViewBuiltWithIt)
{
    const auto ring = [](IvraHomeView *home) { return home->findChild<HomeRing *>()->grab().toImage(); };
    const IvraHomeView::Data later { .name = QStringLiteral("Ada Lovelace"), .streak = 6, .done = 3 };
    ui::test::TestWindow window;
    IvraHomeView *view = show(window, 400);
    const QImage first = ring(view);
    view->setData(later);
    ui::test::TestWindow builtWindow;
    builtWindow.resize(400, 700);
    auto *built = new IvraHomeView(&builtWindow, {}, &fakeDevice->haptics(), *fakeClock);
    built->setGeometry(builtWindow.rect());
    built->show();
    built->setData(later);
    advance(2000);

    const QImage fresh = ring(built);
    EXPECT_FALSE(first == fresh);
    EXPECT_TRUE(ring(view) == fresh);
}

// A tile feels a tap light; held past the long press it feels medium once, and letting go then is
// no tap. Without haptics neither is felt, and both still act.
TEST_F(HomeViewTest, ATileFeelsATapLightAndALongPressMedium)
{
    using Felt = std::vector<ui::HapticKind>;
    const struct {
        ui::Haptics *haptics;
        Felt tap;
        Felt longPress;
    } cases[] = {
        { &fakeDevice->haptics(), { ui::HapticKind::LightImpact }, { ui::HapticKind::MediumImpact } },
        { nullptr, {}, {} },
    };
    for (const auto &c : cases) {
        ui::test::TestWindow window;
        int taps = 0;
        int holds = 0;
        auto *tile = new HomeTile(
            &window, QStringLiteral("Goals"), c.haptics, [&] { ++taps; }, [&] { ++holds; });
        tile->setGeometry(0, 0, 160, 160);
        window.show();
        const QPoint centre = tile->rect().center();
        fakeDevice->fakeHaptics().clear();
        QTest::mouseClick(tile, Qt::LeftButton, {}, centre);
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(fakeDevice->fakeHaptics().calls(), c.tap);

        fakeDevice->fakeHaptics().clear();
        QTest::mousePress(tile, Qt::LeftButton, {}, centre);
        ui::test::advance(*fakeClock, HomeTile::kLongPressMs);
        QTest::mouseRelease(tile, Qt::LeftButton, {}, centre);
        EXPECT_EQ(holds, 1);
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(fakeDevice->fakeHaptics().calls(), c.longPress);
    }
}

} // namespace
