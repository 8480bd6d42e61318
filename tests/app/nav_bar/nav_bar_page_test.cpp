/*
 * Drives a real, shown NavBarPage from outside: key presses, tab requests, widget actions and
 * language loads go in, and the current tab, the visible bar or rail and the kept pages are read
 * back. Shells come mostly from open(), which settles the event loop, so work a shell leaves for
 * after its first frame is done before the checks. Widget actions and tab requests wait in static
 * state outside the shell; a test can therefore set one before a shell exists, and must clear what
 * a shell leaves behind.
 */
#include "app/app_test_env.h"

#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_bottom_bar.h>
#include <app/nav_bar/nav_rail.h>
#include <app/nav_bar/nav_tabs.h>

#include <home/engine/widget_action.h>

#include <ui_kit/kit/pressable.h>

#include <ui/animation/ticker_mode.h>

#include "ui/navigation/ui_test_support.h"

#include <QApplication>
#include <QUrl>

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

class NavBarPageTest : public ::testing::Test {
protected:
    // The shells a test closed end their tabs' waits at the loop's next turn.
    void TearDown() override { ui::test::settle(); }

    // A shown shell of the given screen width, past its first frame.
    std::unique_ptr<NavBarPage> open(std::optional<QString> initialPage = std::nullopt, int width = 400)
    {
        // No parent: the returned pointer is the shell's sole owner, and a test closes the shell
        // by letting it go out of scope.
        auto shell = std::make_unique<NavBarPage>(nullptr, std::move(initialPage));
        // Sized before it is shown, so the first frame is already laid out at the tested width.
        shell->resize(width, 800);
        shell->show();
        ui::test::settle();
        return shell;
    }

    void pendWidgetAction(const QString &action)
    {
        // A failed ASSERT returns from this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(
            home::IvraHomeWidgets::redirect(QUrl(QStringLiteral("ivraai://widget/w?a=") + action), env.clock()));
    }

    // Outlives the shells, which are locals of the test bodies.
    AppTestEnv env;
};

TEST_F(NavBarPageTest, OpensOnTheInitialTabOrHome)
{
    // No page and an unknown name both fall back to the home tab.
    const std::pair<std::optional<QString>, QString> cases[] = {
        { std::nullopt, kHomeTab },
        { kLibraryTab, kLibraryTab },
        { QStringLiteral("settings"), kHomeTab },
    };
    for (const auto &[initial, expected] : cases) {
        const auto shell = open(initial);
        EXPECT_EQ(shell->currentTab(), expected);
        EXPECT_EQ(shell->bottomBar()->currentIndex(), navTabIndex(expected));
    }
}

TEST_F(NavBarPageTest, ScreenWidthChoosesBarOrRail)
{
    struct Case {
        int width;
        bool rail;
        int railWidth;
    };
    // The widths sit on both sides of each break: 699 still has the bar, 700 to 999 a rail of 200,
    // 1000 a rail of 240. The 0 of the first case is not compared.
    for (const Case &c :
        { Case { 699, false, 0 }, Case { 700, true, 200 }, Case { 999, true, 200 }, Case { 1000, true, 240 } }) {
        SCOPED_TRACE(c.width);
        const auto shell = open(std::nullopt, c.width);
        EXPECT_EQ(shell->rail()->isVisible(), c.rail);
        EXPECT_EQ(shell->bottomBar()->isVisible(), !c.rail);
        if (c.rail) {
            EXPECT_EQ(shell->rail()->width(), c.railWidth);
        }
    }
}

TEST_F(NavBarPageTest, RailShowsTheLabelsOfTheInterfaceLanguage)
{
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    const auto shell = open(std::nullopt, 1000);
    EXPECT_EQ(shell->rail()->labels(),
        (QStringList { QStringLiteral("التسجيلات"), QStringLiteral("مكتبتي"), QStringLiteral("الرئيسية"),
            QStringLiteral("السبورة") }));
    // Loaded while the shell is open: the same rail has to relabel itself.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("de")));
    EXPECT_EQ(shell->rail()->labels().first(), QStringLiteral("Aufnahmen"));
}

TEST_F(NavBarPageTest, TabReachesEveryTabButtonAndEnterOrSpaceSwitchesTheTab)
{
    struct Case {
        int width;
        const char *language;
    };
    for (const Case &c : { Case { 400, "en" }, Case { 1400, "en" }, Case { 400, "ar" }, Case { 1400, "ar" } }) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.language);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromUtf8(c.language)));
        const auto shell = open(std::nullopt, c.width);
        // Without an active window no widget gets the keyboard focus, and hasFocus() below would
        // stay false.
        QApplication::setActiveWindow(shell.get());
        const bool rail = shell->rail()->isVisible();
        const auto button = [&](int i) { return rail ? shell->rail()->entryButton(i) : shell->bottomBar()->button(i); };
        const QStringList labels = navTabLabels(QString::fromUtf8(c.language));

        QStringList reached;
        // Stops at four buttons or after 60 presses, so an unreachable button ends in a failed
        // comparison and not in an endless loop.
        for (int step = 0; step < 60 && reached.size() < 4; ++step) {
            for (int i = 0; i < 4; ++i) {
                if (button(i)->hasFocus() && !reached.contains(labels[i])) {
                    EXPECT_TRUE(button(i)->isFocusRingShown()) << i;
                    reached.append(button(i)->accessibleName());
                }
            }
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : shell.get(), Qt::Key_Tab);
        }
        // The walk may start inside the group; it is a ring, so compare from the first tab on.
        if (const qsizetype first = reached.indexOf(labels.first()); first > 0)
            reached = reached.mid(first) + reached.first(first);
        // A walk that began at the third tab reached 2, 3, 0, 1 and has been turned to 0, 1, 2, 3
        // by now.
        EXPECT_EQ(reached, labels) << "each in tab order, named after its label";

        // Starting from home, each press asks for a tab other than the current one, so a key that
        // does nothing is noticed.
        const std::pair<QString, Qt::Key> presses[]
            = { { kLibraryTab, Qt::Key_Return }, { kWhiteboardTab, Qt::Key_Space }, { kHomeTab, Qt::Key_Enter } };
        for (const auto &[tab, key] : presses) {
            QWidget *target = button(navTabIndex(tab));
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, key);
            ui::test::settle();
            EXPECT_EQ(shell->currentTab(), tab);
        }
    }
}

TEST_F(NavBarPageTest, TutorActionIsTakenOtherActionsStayForTheHomeTab)
{
    struct Case {
        const char *action;
        QString tab;
        bool stillPending;
    };
    for (const Case &c : { Case { "tutor", kWhiteboardTab, false }, Case { "home", kHomeTab, true },
             Case { "solve", kHomeTab, true } }) {
        SCOPED_TRACE(c.action);
        // Pending before the shell exists: taken after its first frame.
        pendWidgetAction(QString::fromUtf8(c.action));
        {
            // Opened on a tab that no case expects, so ending on the right one proves the action
            // moved it.
            const auto shell = open(kLibraryTab);
            EXPECT_EQ(shell->currentTab(), c.tab);
            EXPECT_EQ(home::IvraHomeWidgets::pendingAction().value().has_value(), c.stillPending);
        }
        // Cleared once the shell is gone; an action left pending would otherwise be taken by the
        // next shell opened.
        home::IvraHomeWidgets::pendingAction().setValue(std::nullopt);

        // Arriving while the shell is open: taken at once.
        {
            const auto shell = open(kRecordingsTab);
            pendWidgetAction(QString::fromUtf8(c.action));
            // No settle() before this check: an open shell must switch within the call that
            // delivers the action.
            EXPECT_EQ(shell->currentTab(), c.tab);
            EXPECT_EQ(home::IvraHomeWidgets::pendingAction().value().has_value(), c.stillPending);
        }
        home::IvraHomeWidgets::pendingAction().setValue(std::nullopt);
    }
}

TEST_F(NavBarPageTest, OpenTabBeforeTheShellExistsIsHonouredAfterItsFirstFrame)
{
    EXPECT_EQ(NavBarPage::openTab(), kWhiteboardTab);
    NavBarPage shell(nullptr);
    // The constructor leaves the request alone; it is taken only once the shell has been shown.
    EXPECT_EQ(shell.currentTab(), kHomeTab);
    shell.show();
    ui::test::settle();
    EXPECT_EQ(shell.currentTab(), kWhiteboardTab);
    // Taken once and emptied, so it cannot pull the student back later.
    EXPECT_FALSE(NavBarPage::tabRequest().value());

    shell.selectTab(navTabIndex(kHomeTab));
    NavBarPage::openTab();
    EXPECT_EQ(shell.currentTab(), kWhiteboardTab);
}

TEST_F(NavBarPageTest, KeptTabsSurviveSwitchingWithTheirTickersPausedOffStage)
{
    const auto shell = open();
    for (const QString &tab : { kRecordingsTab, kWhiteboardTab }) {
        SCOPED_TRACE(tab.toStdString());
        shell->selectTab(navTabIndex(tab));
        // Turns null if the page is deleted, which is how a rebuilt page would be told from a kept
        // one.
        const QPointer<QWidget> page = shell->tabPage(tab);
        ASSERT_TRUE(page);
        shell->selectTab(navTabIndex(kHomeTab));
        ui::test::settle();
        ASSERT_TRUE(page) << "kept off stage, not rebuilt";
        EXPECT_FALSE(page->isVisibleTo(shell.get()));
        EXPECT_FALSE(ui::TickerMode::isEnabled(page));
        shell->selectTab(navTabIndex(tab));
        EXPECT_EQ(shell->tabPage(tab), page);
        EXPECT_TRUE(page->isVisibleTo(shell.get()));
        EXPECT_TRUE(ui::TickerMode::isEnabled(page));
    }
    // In order of first visit, not of the tabs, and without repeats although each tab was selected
    // twice.
    EXPECT_EQ(shell->visitedTabs(), (QStringList { kHomeTab, kRecordingsTab, kWhiteboardTab }));
}

} // namespace
} // namespace ivra::app
