/*
 * Drives a Navigator's stack of routes under a fake clock and checks which pages show, when a
 * popped page is deleted and what the code awaiting its push receives. Leaving happens in three
 * stages that the tests step through in order: the pop changes the stack and visibility at once,
 * the waiter resumes on a later turn of the event loop (settle), and the page is deleted when its
 * exit transition has run (advance). Other tests cover Escape, coroutines that outlive their page,
 * and observers.
 */
#include "ui_test_support.h"

#include <ui/animation/ticker_mode.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/route_aware.h>
#include <ui/navigation/route_observer.h>

#include <core/clock.h>
#include <core/resume_later.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using ivra::test::collect;
using test::advance;
using test::settle;

// Advancing the clock by this much finishes an entering or a leaving transition.
constexpr int kPageMs = RouteTransition::kPlatformMs;

class NavigatorTest : public ::testing::Test {
protected:
    // The home route goes in first, so a test's own push is the second route and can be popped.
    // The navigator is a child of the window, and each call adds another one.
    Navigator *makeNavigator()
    {
        auto *navigator = new Navigator(&window);
        navigator->setGeometry(window.rect());
        navigator->show();
        navigator->pushRoute(new QLabel(QStringLiteral("home")), { .name = QStringLiteral("home") });
        return navigator;
    }

    // Destroyed after the window, since members go in reverse order, so the clock is still there
    // while the window's navigators are torn down.
    ScopedFakeClock clock;
    test::TestWindow window;
};

TEST_F(NavigatorTest, PushedPageCompletesWithPoppedValueAndIsDeletedAfterItsExit)
{
    Navigator *navigator = makeNavigator();
    Route *home = navigator->currentRoute();
    // Becomes null when the page is deleted, which is how the test tells a page that is fading out
    // from one that is gone.
    QPointer<QWidget> page = new QLabel(QStringLiteral("detail"));
    // Empty until the push completes. A pop without a value stores Value(), so "completed with
    // nothing" and "not completed yet" stay apart.
    std::optional<Value> result;
    collect(navigator->push(page, { .name = QStringLiteral("detail") }), &result);

    EXPECT_TRUE(home->isVisible()) << "the page below shows through while the new one fades in";
    advance(*clock, kPageMs);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(TickerMode::isEnabled(home)) << "a covered page does not animate";
    EXPECT_TRUE(navigator->canPop());

    Navigator::of(page)->pop(Value(42));
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(TickerMode::isEnabled(home));
    EXPECT_TRUE(home->isCurrent());
    settle();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Value(42));
    EXPECT_TRUE(page) << "still fading out";

    advance(*clock, kPageMs);
    EXPECT_FALSE(page);
    EXPECT_FALSE(navigator->canPop());
}

// A page that starts its work when shown asks ticker mode whether it is on stage.
class ShowWatcher final : public QLabel {
public:
    ShowWatcher()
        : QLabel(QStringLiteral("watcher"))
    {
    }
    std::vector<bool> tickingWhenShown;

protected:
    void showEvent(QShowEvent *event) override
    {
        QLabel::showEvent(event);
        // Read inside the show event, because a check made afterwards could not tell whether
        // ticker mode was switched on before or after the page was shown.
        tickingWhenShown.push_back(TickerMode::isEnabled(this));
    }
};

TEST_F(NavigatorTest, APageUncoveredIsOnStageWhenItShows)
{
    auto *navigator = new Navigator(&window);
    navigator->setGeometry(window.rect());
    navigator->show();
    auto *below = new ShowWatcher;
    navigator->pushRoute(below, { .name = QStringLiteral("below") });
    QPointer<QWidget> page = new QLabel(QStringLiteral("detail"));
    std::optional<Value> result;
    collect(navigator->push(page, { .name = QStringLiteral("detail") }), &result);
    advance(*clock, kPageMs);
    ASSERT_FALSE(below->isVisible());

    // Drops the entry from the page's first show, so the single true expected below comes from the
    // uncovering, and a second show would fail the test too.
    below->tickingWhenShown.clear();
    Navigator::of(page)->pop();
    EXPECT_EQ(below->tickingWhenShown, std::vector<bool> { true });
    // The push completes on a later turn: within this test, while its result still lives.
    settle();
    EXPECT_EQ(result, Value());
}

TEST_F(NavigatorTest, EveryWayOutOfTheStackCompletesThePushOnce)
{
    struct Case {
        const char *name;
        std::function<void(Navigator *, Route *)> end;
        Value expected;
    };
    const auto firstRoute = [](const Route *route) { return route->name() == QStringLiteral("home"); };
    // For Escape, the key goes to the page, which does not use it, so it travels up through the
    // parents to the navigator. The last row deletes the navigator itself.
    const Case cases[] = {
        { "pop with a value", [](Navigator *n, Route *) { n->pop(Value("done")); }, Value("done") },
        { "pop without a value", [](Navigator *n, Route *) { n->pop(); }, Value() },
        { "Escape", [](Navigator *, Route *r) { QTest::keyClick(r->page(), Qt::Key_Escape); }, Value() },
        { "removed below another route",
            [](Navigator *n, Route *r) {
                // Covers the route first, so that it is removed from below the top of the stack.
                n->pushRoute(new QWidget, {});
                n->removeRoute(r, Value(7));
            },
            Value(7) },
        { "popUntil the first route",
            [firstRoute](Navigator *n, Route *) {
                // With another route on top, popUntil has to take two routes off, and the lower
                // one must complete as well.
                n->pushRoute(new QWidget, {});
                n->popUntil(firstRoute);
            },
            Value() },
        { "stack replaced", [](Navigator *n, Route *) { n->replaceAll(new QWidget, {}); }, Value() },
        { "navigator deleted", [](Navigator *n, Route *) { delete n; }, Value() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Navigator *navigator = makeNavigator();
        std::optional<Value> result;
        Route *route = navigator->pushRoute(new QLabel(QStringLiteral("pushed")), {});
        collect(route->result(), &result);
        advance(*clock, kPageMs);

        // The callback may delete the navigator and the route, so neither is used after this call.
        c.end(navigator, route);
        settle();
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.expected);
        advance(*clock, kPageMs);
    }
}

// At exit the event loop has ended: the tasks waiting on the closed window's routes must still
// finish, or their frames (and those of every task awaiting them) stay for good.
TEST_F(NavigatorTest, RoutesClosedAfterTheEventLoopStillCompleteTheirWaiters)
{
    Navigator *navigator = makeNavigator();
    std::optional<Value> page;
    std::optional<Value> sheet;
    collect(navigator->push(new QLabel(QStringLiteral("page")), {}), &page);
    collect(navigator->push(new QLabel(QStringLiteral("sheet")), { .kind = RouteOptions::Kind::Sheet }), &sheet);
    advance(*clock, kPageMs);

    delete navigator;
    // Asks only whether either optional holds something; a stored Value() would count as
    // completed.
    EXPECT_FALSE(page || sheet) << "never resumed inside the deletion";
    // Does the job of the later event loop turn: it resumes the waiters here and now.
    resumeWaitingNow();
    EXPECT_EQ(page, Value());
    EXPECT_EQ(sheet, Value());
}

// Stands for a page that loads something and then shows it.
class SlowPage final : public QLabel {
public:
    // The coroutine lives on after its page is deleted, so after the wait it may touch members
    // only if the QPointer, kept in its own frame, is still set. The count is written through a
    // pointer to the caller's variable for the same reason.
    QCoro::Task<> loadLater(int *skipped)
    {
        QPointer self(this);
        co_await ivra::delay(1000);
        if (!self) {
            ++*skipped;
            co_return;
        }
        setText(QStringLiteral("loaded"));
    }
};

TEST_F(NavigatorTest, CoroutineResumingAfterItsPageWasPoppedLeavesItAlone)
{
    Navigator *navigator = makeNavigator();
    auto *page = new SlowPage;
    QPointer<QWidget> watch = page;
    navigator->pushRoute(page, {});
    int skipped = 0;
    page->loadLater(&skipped);

    navigator->pop();
    // This ends the exit transition and deletes the page while the 1000 ms wait is still running;
    // the second advance then lets the coroutine resume.
    advance(*clock, kPageMs);
    ASSERT_FALSE(watch) << "the popped page is gone before its coroutine resumes";
    advance(*clock, 1000);
    EXPECT_EQ(skipped, 1);
}

TEST_F(NavigatorTest, EscapePopsOnlyDismissibleRoutes)
{
    Navigator *navigator = makeNavigator();
    // Sends the key straight to the navigator and reports whether it was taken. An event that is
    // not accepted would go on to the parent widget.
    const auto escape = [navigator] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(navigator, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(escape()) << "nothing to pop: the key goes on to the window";

    // A dialog that may not be dismissed still takes the key, so Escape does not reach anything
    // behind it, but the stack stays at two routes.
    navigator->pushRoute(new QWidget, { .kind = RouteOptions::Kind::Dialog, .dismissible = false });
    EXPECT_TRUE(escape());
    EXPECT_EQ(navigator->routes().size(), 2);

    // This makes three routes; Escape closes the top one and leaves two.
    navigator->pushRoute(new QWidget, { .kind = RouteOptions::Kind::Dialog });
    EXPECT_TRUE(escape());
    EXPECT_EQ(navigator->routes().size(), 2);
}

TEST_F(NavigatorTest, DialogsKeepThePageBelowOnScreen)
{
    Navigator *navigator = makeNavigator();
    Route *home = navigator->currentRoute();
    Route *dialog = navigator->pushRoute(new QWidget, { .kind = RouteOptions::Kind::Sheet });
    advance(*clock, kPageMs);
    EXPECT_TRUE(home->isVisible());

    // A plain page is opaque, so once its transition ends both the sheet and the home page are
    // hidden.
    navigator->pushRoute(new QWidget, {});
    advance(*clock, kPageMs);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(dialog->isVisible());

    navigator->removeRoute(dialog);
    EXPECT_FALSE(home->isVisible()) << "still under the opaque page on top";
}

// Recorders write to one shared list, so the order of calls across different routes can be
// compared as well. The list must outlive them.
class Recorder final : public RouteAware {
public:
    Recorder(QString name, QStringList *events)
        : m_name(std::move(name))
        , m_events(events)
    {
    }
    void didPush() override { *m_events << m_name + QStringLiteral(" push"); }
    void didPop() override { *m_events << m_name + QStringLiteral(" pop"); }
    void didPushNext() override { *m_events << m_name + QStringLiteral(" pushNext"); }
    void didPopNext() override { *m_events << m_name + QStringLiteral(" popNext"); }

private:
    QString m_name;
    QStringList *m_events;
};

TEST_F(NavigatorTest, RouteObserverReportsPagesCoveredAndUncoveredByPages)
{
    RouteObserver observer;
    Navigator *navigator = makeNavigator();
    navigator->addObserver(&observer);
    QStringList events;
    Recorder home(QStringLiteral("home"), &events);
    Recorder detail(QStringLiteral("detail"), &events);
    // Subscribing to a route already on the stack reports a push right away, which is why "home
    // push" comes first although the home page was pushed earlier.
    Subscription homeSubscription = observer.subscribe(&home, navigator->currentRoute());

    Route *detailRoute = navigator->pushRoute(new QWidget, {});
    Subscription detailSubscription = observer.subscribe(&detail, detailRoute);
    // The dialog covers the detail page without a "pushNext", and popping it gives no "popNext".
    // The second pop removes the detail page: the page below hears of it first, then the popped
    // one.
    navigator->pushRoute(new QWidget, { .kind = RouteOptions::Kind::Dialog });
    navigator->pop();
    navigator->pop();
    EXPECT_EQ(events, (QStringList { "home push", "home pushNext", "detail push", "home popNext", "detail pop" }));

    events.clear();
    homeSubscription.cancel();
    navigator->pushRoute(new QWidget, {});
    EXPECT_TRUE(events.isEmpty());
    // The observer is local while the navigator lives until the window goes, so it has to be taken
    // off before the test returns.
    navigator->removeObserver(&observer);
}

} // namespace
} // namespace ivra::ui
