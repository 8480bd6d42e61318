#include "home_fixture.h"

#include <home/ui/home_recent.h>
#include <home/ui/home_view.h>

#include <ui_kit/kit/scroll_area.h>

#include "ui/navigation/ui_test_support.h"

#include <QPointer>
#include <QScrollBar>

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
        auto *view = new IvraHomeView(&window, {});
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

} // namespace
