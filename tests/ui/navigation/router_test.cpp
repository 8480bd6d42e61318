/*
 * Runs a Router over small route tables and checks where it ends up. A location first passes the
 * redirects, is then matched against the table, and the matching builder receives the resulting
 * RouteState. The pages built here keep that state, so a test reads the router's decision from the
 * page on top. A change of the refresh notifier sends the current location through the redirects
 * again. Routers are children of the fixture's window and are deleted in TearDown, before the
 * window and the clock.
 */
#include "ui_test_support.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <core/change_notifier.h>
#include <core/clock.h>
#include <core/log.h>

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using ivra::test::collect;
using test::advance;
using test::settle;

// A page that shows what the router built it with.
class StatePage final : public QLabel {
public:
    explicit StatePage(RouteState state)
        : m_state(std::move(state))
    {
    }
    [[nodiscard]] const RouteState &state() const { return m_state; }

private:
    RouteState m_state;
};

// Each page built this way carries the state it was given, and an empty redirect leaves the route
// unguarded.
RouteDefinition page(const char *name, const char *path, RedirectHook redirect = {})
{
    return { .name = QString::fromUtf8(name),
        .path = QString::fromUtf8(path),
        .builder = [](const RouteState &state) { return new StatePage(state); },
        .redirect = std::move(redirect) };
}

class RouterTest : public ::testing::Test {
protected:
    Router *makeRouter(RouterConfig config)
    {
        // Without an error builder from the test, error pages are StatePages too, which the
        // unchecked cast in top() depends on.
        if (!config.errorBuilder)
            config.errorBuilder = [](const RouteState &state) { return new StatePage(state); };
        auto *router = new Router(std::move(config), &window);
        router->setGeometry(window.rect());
        router->show();
        return router;
    }
    // A push nobody awaits still has a task waiting on its route.
    void TearDown() override
    {
        // Deleting the routers completes their open pushes, and settle then resumes the waiting
        // tasks while the clock and the window still exist.
        qDeleteAll(window.findChildren<Router *>(Qt::FindDirectChildrenOnly));
        settle();
    }

    // The reference points into the current page and dies with it, so a test that goes on
    // navigating takes a copy.
    static const RouteState &top(const Router *router)
    {
        return static_cast<StatePage *>(router->navigator()->currentRoute()->page())->state();
    }

    ScopedFakeClock clock;
    test::TestWindow window;
};

TEST_F(RouterTest, StartsAtTheLaunchLocationWhenTheHostGaveOne)
{
    // No launch location means "/". A link with a scheme and host is cut down to its path and
    // query, so the last two rows end in the same place.
    const std::pair<std::optional<QString>, QString> cases[] = {
        { std::nullopt, "/" },
        { "/b?x=1", "/b?x=1" },
        { "ivraai://app/b?x=1", "/b?x=1" },
    };
    for (const auto &[launch, expected] : cases) {
        Router *router
            = makeRouter({ .routes = { page("_initialize", "/"), page("b", "/b") }, .launchLocation = launch });
        EXPECT_EQ(router->location(), expected);
        EXPECT_EQ(top(router).location, expected);
    }
}

TEST_F(RouterTest, NamedPushCarriesQueryAndExtraAndCompletesWithThePoppedValue)
{
    Router *router = makeRouter({ .routes = { page("_initialize", "/"), page("soltiionpage2", "/soltiionpage2") } });
    QSignalSpy locations(router, &Router::locationChanged);
    // Holds "+", "/" and "=", which would come back changed if the query were not escaped.
    const QString photo = QStringLiteral("iVBOR+w0K/Gg==");
    // Extra travels beside the location and is not written into it; the page gets it back as a
    // Value.
    const ValueMap extra { { "__transition_info__", Value(true) } };

    std::optional<Value> result;
    collect(router->pushNamed(
                QStringLiteral("soltiionpage2"), { { "base64String", photo }, { "qManual", "x & y" } }, extra),
        &result);
    // A copy, because it is compared with later states after the stack has changed.
    const RouteState first = top(router);
    EXPECT_EQ(first.name, QStringLiteral("soltiionpage2"));
    EXPECT_EQ(first.path, QStringLiteral("/soltiionpage2"));
    EXPECT_EQ(first.queryParameter(QStringLiteral("base64String")), photo);
    EXPECT_EQ(first.queryParameter(QStringLiteral("qManual")), QStringLiteral("x & y"));
    EXPECT_EQ(first.extra, Value(extra));
    EXPECT_EQ(router->location(), first.location);
    EXPECT_TRUE(router->canPop());

    router->pushNamed(QStringLiteral("soltiionpage2"));
    // The same route pushed twice gives two pages with different keys, so a key names one visit
    // and not a route.
    EXPECT_NE(top(router).pageKey, first.pageKey);
    // This takes off the second page, whose result nobody awaits; the next pop completes the first
    // push with "answer".
    router->pop();
    router->pop(Value("answer"));
    settle();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Value("answer"));
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    // Two pushes and two pops. The starting location is not counted, as the spy was attached after
    // it.
    EXPECT_EQ(locations.size(), 4);
}

TEST_F(RouterTest, SignInGuardReturnsToTheStoredLocationWhenTheNotifierFlips)
{
    ValueNotifier<bool> signedIn(false);
    std::optional<QString> pending;
    // Hands out the stored location once and clears it in the same step, so when the target is
    // checked in turn it is not sent back again.
    const RedirectHook returnAfterSignIn = [&](const RouteState &) -> std::optional<QString> {
        if (signedIn.value() && pending)
            return std::exchange(pending, std::nullopt);
        return std::nullopt;
    };
    // The stored location is tried first, then the sign-in state. Only the first refused location
    // is kept, so a later refusal does not replace it.
    const RedirectHook needsSignIn = [&](const RouteState &state) -> std::optional<QString> {
        if (auto back = returnAfterSignIn(state))
            return back;
        if (signedIn.value())
            return std::nullopt;
        if (!pending)
            pending = state.location;
        return QStringLiteral("/login");
    };
    Router *router
        = makeRouter({ .routes = { page("_initialize", "/", returnAfterSignIn),
                           page("login", "/login", returnAfterSignIn), page("ivraLive", "/ivraLive", needsSignIn) },
            .refreshListenable = &signedIn });

    router->go(QStringLiteral("/ivraLive?kind=cards&id=L7"));
    EXPECT_EQ(router->location(), QStringLiteral("/login"));

    // The notifier acts at once: the hook on "/login" runs again, returns
    // "/ivraLive?kind=cards&id=L7" with its query, and needsSignIn lets that through because the
    // user is now signed in and nothing is stored.
    signedIn.setValue(true);
    EXPECT_EQ(router->location(), QStringLiteral("/ivraLive?kind=cards&id=L7"));
    EXPECT_EQ(top(router).queryParameter(QStringLiteral("kind")), QStringLiteral("cards"));
    EXPECT_FALSE(pending);

    // Runs needsSignIn on the page being shown, which stores its location again and answers
    // "/login".
    signedIn.setValue(false);
    EXPECT_EQ(router->location(), QStringLiteral("/login")) << "signing out on a guarded page leaves it";
}

TEST_F(RouterTest, RefreshDuringANestedNavigationWaitsForTheOuterOne)
{
    // The page at "/a" navigates while it is built, then asks for the redirects to run again.
    ValueNotifier<bool> moved(false);
    // The builder captures this by reference and first runs in go(), when the router has been
    // assigned.
    Router *router = nullptr;
    RouteDefinition building = page("a", "/a");
    building.builder = [&](const RouteState &state) {
        (void)router->push(QStringLiteral("/b"));
        // Notifies the router while go() is still building this page. The push to "/b" came before
        // the flip, so the redirect left it alone.
        moved.setValue(true);
        return new StatePage(state);
    };
    // The redirect spares "/c" itself; otherwise it would keep answering "/c" for its own target.
    router = makeRouter({ .routes = { page("_initialize", "/"), building, page("b", "/b"), page("c", "/c") },
        .redirect = [&moved](const RouteState &state) -> std::optional<QString> {
            if (moved.value() && state.path != QStringLiteral("/c"))
                return QStringLiteral("/c");
            return std::nullopt;
        },
        .refreshListenable = &moved });
    router->go(QStringLiteral("/a"));
    EXPECT_EQ(router->location(), QStringLiteral("/a")) << "the outer navigation ends first";
    // The postponed refresh runs on a later turn and takes "/a" to "/c".
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/c")) << "then the refresh it asked for runs";
}

TEST_F(RouterTest, StopsAfterFiveRedirectsInARow)
{
    // "/r/n" redirects to "/r/n+1" until n reaches the row's number of hops.
    struct Case {
        int hops;
        bool fails;
    };
    // With 5 hops, "/r/0" is redirected five times and stops at "/r/5". With 6, a sixth redirect
    // would be needed, and the router shows its error page instead.
    for (const Case c : { Case { 5, false }, Case { 6, true } }) {
        SCOPED_TRACE(c.hops);
        const int hops = c.hops;
        LogCapture log;
        Router *router = makeRouter({ .routes
            = { page("_initialize", "/"), page("r", "/r/:n", [hops](const RouteState &state) -> std::optional<QString> {
                   const int n = state.pathParameter(QStringLiteral("n"))->toInt();
                   if (n >= hops)
                       return std::nullopt;
                   return QStringLiteral("/r/%1").arg(n + 1);
               }) } });
        router->go(QStringLiteral("/r/0"));
        EXPECT_EQ(top(router).error.startsWith(QStringLiteral("too many redirects")), c.fails);
        EXPECT_EQ(log.contains(QStringLiteral("router: too many redirects: /r/0 => /r/1")), c.fails);
        if (!c.fails) {
            EXPECT_EQ(router->location(), QStringLiteral("/r/5"));
        }
    }

    LogCapture log;
    // The redirect has an answer for each path, so it never comes to rest: "/" goes to "/a", "/a"
    // to "/b" and "/b" back to "/a". The starting location alone sets this off, so no go() is
    // needed.
    Router *looping = makeRouter({ .routes = { page("_initialize", "/"), page("a", "/a"), page("b", "/b") },
        .redirect = [](const RouteState &state) -> std::optional<QString> {
            return state.path == QStringLiteral("/a") ? QStringLiteral("/b") : QStringLiteral("/a");
        } });
    EXPECT_FALSE(top(looping).error.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("too many redirects")));
}

TEST_F(RouterTest, UnmatchedLocationShowsTheErrorPageAndLogsPathsOnly)
{
    LogCapture log;
    // The redirect carries over everything after the first "?", so the error page must still see
    // the token while the log shows paths only.
    Router *router = makeRouter({ .routes = { page("_initialize", "/"), page("quiz", "/quiz") },
        .redirect = [](const RouteState &state) -> std::optional<QString> {
            if (state.path == QStringLiteral("/old"))
                return QStringLiteral("/nowhere?") + state.location.section(u'?', 1);
            return std::nullopt;
        },
        .logDiagnostics = true });
    router->go(QStringLiteral("/old?token=s3cr3t"));
    router->push(QStringLiteral("/quiz?answer=s3cr3t"));

    // The push has put the quiz page on top, so the error page is found at the bottom of the stack
    // and not through top().
    const RouteState &error = static_cast<StatePage *>(router->navigator()->routes().at(0)->page())->state();
    EXPECT_EQ(error.error, QStringLiteral("no routes for location: /nowhere"));
    EXPECT_TRUE(error.name.isEmpty());
    EXPECT_EQ(error.queryParameter(QStringLiteral("token")), QStringLiteral("s3cr3t"));
    EXPECT_TRUE(log.contains(QStringLiteral("router: going to /old")));
    EXPECT_TRUE(log.contains(QStringLiteral("router: redirecting to /nowhere")));
    EXPECT_TRUE(log.contains(QStringLiteral("router: pushing /quiz")));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t"))) << line.toStdString();
}

// A location of any size costs the log a few hundred characters a line.
TEST_F(RouterTest, AHugeLocationIsQuotedShort)
{
    LogCapture log;
    makeRouter({ .routes = { page("_initialize", "/") }, .logDiagnostics = true })
        ->go(QStringLiteral("/") + QString(100000, u'x'));
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString &line : log.lines())
        EXPECT_LE(line.size(), 400) << line.left(80).toStdString();
    // The count covers the whole message: "going to " is 9 characters and the location is 100,001
    // with its slash, 100,010 together.
    EXPECT_TRUE(log.contains(QStringLiteral("… (100010 characters)"))) << "going to /xxx…, cut with its length said";
}

TEST_F(RouterTest, RoutesChooseTheirTransitionPerNavigation)
{
    RouteDefinition live = page("ivraLive", "/ivraLive");
    // The choice is made for each navigation from its state: a push with an extra value fades, one
    // without uses the platform transition.
    live.transition = [](const RouteState &state) {
        return state.extra.isNull() ? RouteTransition::platform() : RouteTransition::fade(280, 300);
    };
    Router *router = makeRouter({ .routes = { page("_initialize", "/"), live } });

    // Checks the length from both sides: 16 ms before the end the animation must be short of 1.0,
    // and at the end it must be exactly 1.0. For 280 that means looking at 264 and at 280.
    const auto settlesAfter = [this, router](int ms) {
        advance(*clock, ms - 16);
        const bool early = router->navigator()->currentRoute()->animationValue() < 1.0;
        advance(*clock, 16);
        return early && router->navigator()->currentRoute()->animationValue() == 1.0;
    };
    router->push(QStringLiteral("/ivraLive"), Value(true));
    EXPECT_TRUE(settlesAfter(280));
    router->push(QStringLiteral("/ivraLive"));
    EXPECT_TRUE(settlesAfter(RouteTransition::kPlatformMs));
}

} // namespace
} // namespace ivra::ui
