/*
 * Drives the app's main window through streams that the test feeds by hand, to check the splash,
 * sign-out, language and link handling. Events for users, accounts and tokens enter through three
 * stream controllers, and the test clock moves the timed parts. What the app did is then read from
 * its router, the current page's switcher or the fake home widgets. State kept beyond one app
 * instance is reset where a test opens several in a row.
 */
#include "app/app_test_env.h"

#include <app/my_app.h>
#include <home/engine/widget_payload.h>
#include <shell/router/route_page.h>

#include <ui/animation/cross_fade_switcher.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <core/preferences.h>

#include "ui/navigation/ui_test_support.h"

#include <QGuiApplication>

#include <firebase/firestore/firestore.h>
#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// The document id stays "doc1" while the uid field varies, so what separates one user from
// another, or from none, is the field.
std::optional<backend::UsersRecord> userDocument(const QString &uid)
{
    const ValueMap data { { QStringLiteral("uid"), uid } };
    return backend::UsersRecord::getDocumentFromData(
        data, backend::UsersRecord::collection(firebase::Firestore::instance()).doc("doc1"))
        .value();
}

class MyAppTest : public ::testing::Test {
protected:
    // The app listens to the fixture's own streams, so no user event arrives until a test adds
    // one. The controllers are members and outlive the app a test holds locally.
    std::unique_ptr<MyApp> open(std::optional<QString> launchLocation = std::nullopt)
    {
        return std::make_unique<MyApp>(
            std::move(launchLocation), MyApp::Streams { users.stream(), accounts.stream(), tokens.stream() });
    }
    // Null if the current route shows another kind of page; the splash tests count on the start
    // route being a RoutePage.
    static shell::RoutePage *routePage(const MyApp &app)
    {
        return qobject_cast<shell::RoutePage *>(app.router()->navigator()->currentRoute()->page());
    }
    // The fake logs its calls as text, so only writes under this exact key are counted.
    [[nodiscard]] int widgetPayloadWrites()
    {
        return int(env.device().fakeHomeWidgets().calls().count(QStringLiteral("saveWidgetData(ivra)")));
    }

    AppTestEnv env;
    StreamController<std::optional<backend::UsersRecord>> users;
    StreamController<backend::BaseAuthUserPtr> accounts;
    StreamController<std::optional<QString>> tokens;
};

TEST_F(MyAppTest, SplashStaysUntilTheFirstUserEventAndTheSplashTime)
{
    struct Case {
        qint64 userAtMs;
        qint64 pageAtMs;
    };
    // The page appears at the later of the two moments: a user at 500 ms still waits for the
    // splash time, and a user at 2,500 ms is shown at once.
    for (const Case &c : { Case { 500, MyApp::kSplashMs }, Case { 2500, 2500 } }) {
        SCOPED_TRACE(c.userAtMs);
        const ivra::test::FreshLaunchState launch; // each case is a launch of its own
        const auto app = open();
        // Stays at −1 if the page never comes, which then fails the comparison.
        qint64 pageAtMs = -1;
        for (qint64 t = 0; t <= 3000 && pageAtMs < 0; t += 100) {
            // The event is added before the look at the switcher, so a late user must bring the
            // page within the same step, without further clock time.
            if (t == c.userAtMs)
                accounts.add(AppTestEnv::signedOut());
            if (routePage(*app)->switcher()->currentKey() == QStringLiteral("page"))
                pageAtMs = t;
            env.clock().advance(100);
        }
        EXPECT_EQ(pageAtMs, c.pageAtMs);
    }
}

TEST_F(MyAppTest, SplashCrossFadesIntoThePage)
{
    const auto app = open();
    accounts.add(AppTestEnv::signedOut());
    env.clock().advance(MyApp::kSplashMs);
    // From here the switcher's current child is the incoming page, while the splash is still
    // fading out beneath it.
    ui::CrossFadeSwitcher *switcher = routePage(*app)->switcher();
    QWidget *page = switcher->currentChild();
    // Halfway through, the opacity must lie strictly between its ends; a switch without a fade
    // would already give 1.
    env.clock().advance(shell::RoutePage::kSwitchMs / 2);
    EXPECT_GT(switcher->opacityOf(page), 0.0);
    EXPECT_LT(switcher->opacityOf(page), 1.0);
    EXPECT_EQ(switcher->childCount(), 2);
    env.clock().advance(shell::RoutePage::kSwitchMs / 2);
    // Pending events are handled before the count, so that the faded splash is really gone.
    ui::test::settle();
    EXPECT_EQ(switcher->opacityOf(page), 1.0);
    EXPECT_EQ(switcher->childCount(), 1);
}

TEST_F(MyAppTest, SignOutClearsTheWidgetPayloadOnce)
{
    // Each event: absent for no user document, else its uid ("" for a document without one).
    struct Case {
        const char *name;
        QList<std::optional<QString>> events;
        int clears;
    };
    const Case cases[] = {
        { "signed-out start", { std::nullopt, std::nullopt }, 0 },
        { "sign-out, then more signed-out events", { "u1", std::nullopt, std::nullopt, std::nullopt }, 1 },
        { "a document with an empty uid signs out", { "u1", "", std::nullopt }, 1 },
        { "another user", { "u1", "u2" }, 0 },
        { "two sessions", { "u1", std::nullopt, "u2", std::nullopt }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The remembered user outlasts an app instance. Without the reset, a case that ended with
        // "u2" would make the next start without a user look like a sign-out.
        SignedInUserMemory::reset();
        env.device().fakeHomeWidgets().clearCalls();
        const auto app = open();
        for (const std::optional<QString> &uid : c.events)
            users.add(uid ? userDocument(*uid) : std::nullopt);
        ui::test::settle();
        // Only a step from a user to none counts. In "two sessions", u1 to none is the first
        // clear, none to u2 adds nothing, and u2 to none is the second.
        EXPECT_EQ(widgetPayloadWrites(), c.clears);
    }
    // The last case ends signed out, so the payload left in the fake must be the signed-out one.
    const Value payload = *Value::parseJson(*env.device().fakeHomeWidgets().saved(QStringLiteral("ivra")));
    EXPECT_EQ(payload, Value(home::signedOutWidgetPayload()));
}

TEST_F(MyAppTest, SetLocaleSwitchesAtOnceAndIsStored)
{
    const auto app = open();
    app->setLocale(QStringLiteral("ar"));
    // Checked without moving the clock or handling events, since the switch has to be done when
    // setLocale returns.
    EXPECT_EQ(i18n::FFLocalizations::of().languageCode(), QStringLiteral("ar"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(
        i18n::FFLocalizations::getStoredLocale(Preferences::instance()), i18n::createLocale(QStringLiteral("ar")));
    // The app can be found from a widget inside it, here the router.
    EXPECT_EQ(&MyApp::of(app->router()), app.get());
}

TEST_F(MyAppTest, LaunchLocationAndHostLinksGoToTheRouter)
{
    const auto app = open(QStringLiteral("/blank"));
    // The launch location holds before any user event has arrived.
    EXPECT_EQ(app->router()->location(), QStringLiteral("/blank"));
    EXPECT_EQ(app->windowTitle(), QStringLiteral("IvraAI: Notes, Flashcards, Quizzes & More"));
    // The scheme and the "open" part are dropped, which leaves /updateRequiredPage for the router.
    app->openLocation(QStringLiteral("ivraai://open/updateRequiredPage"));
    EXPECT_EQ(app->router()->location(), QStringLiteral("/updateRequiredPage"));

    // A desktop widget's link while the window sits in the task bar brings it forward.
    app->showMinimized();
    // The window state is confirmed as minimised first; otherwise the checks below would pass
    // without anything having been restored.
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->isMinimized());
    app->openLocation(QStringLiteral("ivraai://open/blank"));
    // Restoring and activating a window take effect through events, so these are handled before
    // the state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->isMinimized());
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), app.get());
}

} // namespace
} // namespace ivra::app
