/*
 * Drives the app's router over its route table and checks which location it settles on and which
 * page it builds as the sign-in state changes. Each test first calls AppTestEnv::finishLoading()
 * with a signed-in or signed-out user and then start(), which builds the router at a location.
 * Later changes go through the AppStateNotifier singleton that the router was built with. The page
 * is then read back through the layers around it: route page, switcher, push handler, optional
 * frame. A parameterized table covers the plain location-to-page cases.
 */
#include "app_test_env.h"

#include <app/app_routes.h>
#include <app/create_router.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_tabs.h>
#include <app/push/push_notifications_handler.h>
#include <app/sign_in_switch.h>
#include <base/transition_info.h>
#include <onboarding/ui/onboarding_widget.h>
#include <shell/router/route_page.h>
#include <shell/router/router_navigation.h>
#include <ui_kit/framing/scaled_page.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include "ui/navigation/ui_test_support.h"

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// A route that needs an account, as the live study page's will be.
shell::FFRoute liveRoute()
{
    return { "ivraLive", "/ivraLive", true, [](const shell::FFParameters &params) {
                auto *page = new QWidget;
                // Both parameters go into the object name, so one comparison proves the right page
                // and an unharmed query: /ivraLive?kind=cards&id=x gives "live:cards:x".
                page->setObjectName(QStringLiteral("live:")
                    + params.getParam("kind", base::ParamType::String).value().toString() + u':'
                    + params.getParam("id", base::ParamType::String).value().toString());
                return page;
            } };
}

// The signed-out start page: the onboarding on its first step, or with start on its first
// question.
bool isOnboarding(QWidget *page, onboarding::Step step = onboarding::Step::welcome)
{
    // qobject_cast gives null for another type and for a null page, so both count as "not the
    // onboarding" instead of crashing.
    auto *flow = qobject_cast<onboarding::IvraOnboardingWidget *>(page);
    return flow && flow->flow().step() == step;
}

class RouterTest : public ::testing::Test {
protected:
    void start(const QString &location)
    {
        QList<shell::FFRoute> routes = appRoutes(shell::AppStateNotifier::instance());
        // The live page follows a document; a stand-in that shows its parameters stands in for it.
        routes.removeIf([](const shell::FFRoute &route) { return route.name == QLatin1String("ivraLive"); });
        // Appended after the removal above, so the list holds one route named ivraLive.
        routes.append(liveRoute());
        router = createRouter(shell::AppStateNotifier::instance(), &window, location, routes);
        router->resize(window.size());
        router->show();
    }
    [[nodiscard]] shell::RoutePage *routePage() const
    {
        // Null when the current route's page is of another type; the callers here use the result
        // unchecked, so call it where a RoutePage is expected.
        return qobject_cast<shell::RoutePage *>(router->navigator()->currentRoute()->page());
    }
    // The page "/" shows inside its switch, or the page itself elsewhere.
    [[nodiscard]] QWidget *shownPage() const
    {
        // Takes off a single layer: what the switch shows is returned as it is, not unwrapped
        // again. A framed page gives the frame's child, an unframed one itself.
        QWidget *page = routePage()->page();
        if (auto *root = qobject_cast<SignInSwitch *>(page))
            return root->page();
        if (auto *framed = qobject_cast<kit::IvraScaledPage *>(page))
            return framed->child();
        return page;
    }

    // Declared first, so the environment is built before the window and outlives it.
    AppTestEnv env;
    ui::test::TestWindow window;
    // Null until start() runs; a test must call that before it touches the router.
    ui::Router *router = nullptr;
};

TEST_F(RouterTest, SignedOutUserIsSentToSignInAndBackToTheExactLocationOnce)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/ivraLive?kind=cards&id=x"));
    shell::AppStateNotifier &notifier = shell::AppStateNotifier::instance();
    EXPECT_EQ(router->location(), QStringLiteral("/welcomepage1Copy"));
    EXPECT_EQ(notifier.pendingLocation(), QStringLiteral("/ivraLive?kind=cards&id=x"));
    EXPECT_TRUE(isOnboarding(shownPage()));

    // No events are processed between this update and the checks, so the redirect has to happen
    // inside the call.
    notifier.update(AppTestEnv::signedIn(QStringLiteral("u1")));
    EXPECT_EQ(router->location(), QStringLiteral("/ivraLive?kind=cards&id=x"));
    EXPECT_EQ(shownPage()->objectName(), QStringLiteral("live:cards:x"));
    // The stored location is used up by the return. If it stayed, the visit to the welcome page
    // below could be sent away again.
    EXPECT_FALSE(notifier.pendingLocation());

    router->go(QStringLiteral("/welcomepage1Copy"));
    EXPECT_EQ(router->location(), QStringLiteral("/welcomepage1Copy"));
}

TEST_F(RouterTest, SigningOutOnARouteThatNeedsAnAccountLeavesItAtOnce)
{
    AppTestEnv::finishLoading(AppTestEnv::signedIn(QStringLiteral("u1")));
    start(QStringLiteral("/whiteboard"));
    EXPECT_EQ(router->location(), QStringLiteral("/whiteboard"));
    // Here the location is lost after it was already showing, yet it is stored just like one
    // refused at the start.
    shell::AppStateNotifier::instance().update(AppTestEnv::signedOut());
    EXPECT_EQ(router->location(), QStringLiteral("/welcomepage1Copy"));
    EXPECT_EQ(shell::AppStateNotifier::instance().pendingLocation(), QStringLiteral("/whiteboard"));
}

TEST_F(RouterTest, WidgetLinkBecomesAPendingActionAndShowsTheStart)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/w?a=tutor"));
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    const auto &action = home::IvraHomeWidgets::pendingAction().value();
    // An assertion, since the next lines dereference the optional. The link carries no id, so that
    // field has to stay empty rather than hold an empty string.
    ASSERT_TRUE(action);
    EXPECT_EQ(action->action, QStringLiteral("tutor"));
    EXPECT_FALSE(action->id);

    // A trailing slash makes it another path: no widget link.
    home::IvraHomeWidgets::pendingAction().setValue(std::nullopt);
    // The action was cleared just above, so one found after this call could come from this link
    // alone.
    router->go(QStringLiteral("/w/?a=cards"));
    EXPECT_FALSE(home::IvraHomeWidgets::pendingAction().value());
}

TEST_F(RouterTest, StartPageFollowsTheSignInState)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/"));
    EXPECT_TRUE(isOnboarding(shownPage()));
    // The router is not told to go anywhere; the new state alone swaps the page. shownPage() is
    // asked again after each update because the earlier page may be gone.
    shell::AppStateNotifier::instance().update(AppTestEnv::signedIn(QStringLiteral("u1")));
    EXPECT_TRUE(qobject_cast<NavBarPage *>(shownPage()));
    shell::AppStateNotifier::instance().update(AppTestEnv::signedOut());
    EXPECT_TRUE(isOnboarding(shownPage()));
}

TEST_F(RouterTest, StartParameterOpensTheOnboardingOnItsFirstQuestion)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/welcomepage1Copy?start=true"));
    // Delivers the queued events before the onboarding's step is read; the same is needed after
    // the go() below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(isOnboarding(shownPage(), onboarding::Step::name));
    // Shows that the parameter's value counts, not its mere presence: "false" leads back to the
    // first step.
    router->go(QStringLiteral("/welcomepage1Copy?start=false"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(isOnboarding(shownPage()));
}

TEST_F(RouterTest, NavigationHelpersRespectAStoredLocationAndAGonePage)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/blank"));
    QWidget *page = routePage();
    shell::AppStateNotifier &notifier = shell::AppStateNotifier::instance();
    // The three calls change one condition at a time. False with nothing stored stays, true with a
    // stored location stays, and true with nothing stored goes.
    shell::goNamedAuth(notifier, page, QStringLiteral("transitionpage"), false);
    EXPECT_EQ(router->location(), QStringLiteral("/blank"));
    notifier.setRedirectLocationIfUnset(QStringLiteral("/whiteboard"));
    shell::goNamedAuth(notifier, page, QStringLiteral("transitionpage"), true);
    EXPECT_EQ(router->location(), QStringLiteral("/blank"));
    shell::clearRedirectLocation(notifier);
    shell::goNamedAuth(notifier, page, QStringLiteral("transitionpage"), true);
    EXPECT_EQ(router->location(), QStringLiteral("/transitionpage"));

    // Nothing to go back to: the start page.
    shell::safePop(routePage());
    EXPECT_EQ(router->location(), QStringLiteral("/"));
}

TEST_F(RouterTest, PreparedAuthEventIsQuietOnceUnlessALocationWaits)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/whiteboard"));
    shell::AppStateNotifier &notifier = shell::AppStateNotifier::instance();
    // A stored location still takes the user back.
    shell::prepareAuthEvent(notifier);
    notifier.update(AppTestEnv::signedIn(QStringLiteral("u1")));
    EXPECT_EQ(router->location(), QStringLiteral("/whiteboard"));

    // The sign-in above was prepared too, but its stored location won. This time nothing waits, so
    // the prepared sign-out leaves the user on /whiteboard, a route that otherwise sends
    // signed-out users away.
    shell::prepareAuthEvent(notifier);
    notifier.update(AppTestEnv::signedOut());
    EXPECT_EQ(router->location(), QStringLiteral("/whiteboard"));
    // Signs in again so that the next update is a real sign-out. That one has no
    // prepareAuthEvent() before it and redirects as usual, which shows that one call covers one
    // event.
    notifier.update(AppTestEnv::signedIn(QStringLiteral("u2")));
    notifier.update(AppTestEnv::signedOut());
    EXPECT_EQ(router->location(), QStringLiteral("/welcomepage1Copy"));
}

// One row of the table: where to start, in which state, and what must be built there. The location
// must also be the one the router ends on, so rows that redirect do not belong here.
struct PageCase {
    const char *location;
    bool signedIn;
    // Whether an IvraScaledPage sits between the push handler and the page; checked in both
    // directions.
    bool framed;
    const char *pageClass; // unqualified
    const char *tab; // the shell's tab, when the page is the shell
};

// RouterTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RouterPageTest : public RouterTest, public ::testing::WithParamInterface<PageCase> { };

TEST_P(RouterPageTest, BuildsTheRoutesPageFramedUnlessItSizesItself)
{
    const PageCase &c = GetParam();
    AppTestEnv::finishLoading(c.signedIn ? AppTestEnv::signedIn(QStringLiteral("u1")) : AppTestEnv::signedOut());
    start(QString::fromUtf8(c.location));
    EXPECT_EQ(router->location(), QString::fromUtf8(c.location));
    const auto *handler = qobject_cast<PushNotificationsHandler *>(routePage()->switcher()->currentChild());
    ASSERT_TRUE(handler) << "every page can give way to the one a tapped notification names";
    EXPECT_EQ(qobject_cast<kit::IvraScaledPage *>(handler->child()) != nullptr, c.framed);
    QWidget *page = shownPage();
    ASSERT_TRUE(page);
    // className() includes the namespaces, and section() with -1 keeps the part after the last
    // "::", so a::b::NavBarPage is compared as NavBarPage.
    EXPECT_EQ(QString::fromLatin1(page->metaObject()->className()).section(QStringLiteral("::"), -1),
        QString::fromUtf8(c.pageClass));
    if (auto *shell = qobject_cast<NavBarPage *>(page)) {
        EXPECT_EQ(shell->currentTab(), QString::fromUtf8(c.tab));
    }
}

// The two /nowhere rows show that an unknown path keeps its location but gets the start page for
// the state: the shell on its dashboard tab, or the onboarding. With from=link, /dashboard is a
// framed page of its own instead of a tab of the shell.
INSTANTIATE_TEST_SUITE_P(Table, RouterPageTest,
    ::testing::Values(PageCase { "/dashboard", true, false, "NavBarPage", "dashboard" },
        PageCase { "/dashboard?from=link", true, true, "DashboardWidget", "" },
        PageCase { "/quizzpage2", true, false, "NavBarPage", "quizzpage2" },
        PageCase { "/whiteboard", true, false, "NavBarPage", "whiteboard" },
        PageCase { "/transitionpage", false, false, "TransitionpageWidget", "" },
        PageCase { "/blank", false, true, "BlankWidget", "" },
        PageCase { "/accountsetting", false, false, "AccountsettingWidget", "" },
        PageCase { "/nowhere", true, false, "NavBarPage", "dashboard" },
        PageCase { "/login", false, false, "IvraAuthPage", "" },
        PageCase { "/login2", false, false, "IvraAuthPage", "" },
        PageCase { "/welcomepage1Copy", false, false, "IvraOnboardingWidget", "" },
        PageCase { "/nowhere", false, false, "IvraOnboardingWidget", "" }));

TEST_F(RouterTest, TransitionComesFromTheExtraData)
{
    AppTestEnv::finishLoading(AppTestEnv::signedOut());
    start(QStringLiteral("/blank"));
    // Looks up the current route on each call, because go() below changes what it has to report.
    const auto transition = [this] { return router->navigator()->currentRoute()->options().transition; };
    EXPECT_EQ(transition().kind, ui::RouteTransition::platform().kind);
    EXPECT_EQ(transition().durationMs, ui::RouteTransition::kPlatformMs);

    const base::TransitionInfo fade { .animated = true, .durationMs = 200 };
    router->go(QStringLiteral("/blank"), ValueMap { { base::kTransitionInfoKey, fade.toValue() } });
    EXPECT_EQ(transition().kind, ui::RouteTransition::Kind::Fade);
    EXPECT_EQ(transition().durationMs, 200);
    // The extra data sets 200 ms for the forward direction alone; the reverse is 300 and does not
    // follow it.
    EXPECT_EQ(transition().reverseDurationMs, 300);
    EXPECT_EQ(base::TransitionInfo::fromExtra(router->currentState()->extra), fade);
}

} // namespace
} // namespace ivra::app
