#pragma once

#include <support/fake_services.h>
#include <support/fresh_launch.h>

#include <app/app_services.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/signed_in_user_memory.h>
#include <backend/auth/ivra_ai_firebase_user.h>
#include <home/engine/home_widgets.h>
#include <i18n/localizations.h>
#include <shell/router/app_state_notifier.h>
#include <ui_kit/progress/splash.h>

#include <firebase/firebase_app.h>

#include <ui/device/fake_device.h>

#include <core/clock.h>
#include <core/preferences.h>

namespace ivra::app::test {

// What the app shell's tests run in: the data in a temporary folder, virtual time, fake device
// services, and the process-wide app and router state as on a fresh launch. Declare it before
// the widgets under test, so they go first.
class AppTestEnv {
public:
    // Without an account stream unless options ask for one: the app's start listens to its own.
    explicit AppTestEnv(ivra::test::FakeServices::Options options = { .appStreams = true })
        : m_services(std::move(options))
    {
        resetProcessState();
    }
    ~AppTestEnv() { resetProcessState(); }
    AppTestEnv(const AppTestEnv &) = delete;
    AppTestEnv &operator=(const AppTestEnv &) = delete;

    FakeClock &clock() { return *m_clock; }
    ui::FakeDevice &device() { return *m_device; }
    ivra::test::FakeServices &services() { return m_services; }

    static backend::BaseAuthUserPtr signedIn(const QString &uid)
    {
        return backend::IvraAIFirebaseUser::fromFirebaseUser(firebase::User { .uid = uid });
    }
    static backend::BaseAuthUserPtr signedOut() { return backend::IvraAIFirebaseUser::fromFirebaseUser(std::nullopt); }

    // The router's state after the splash: the user event has come and the splash time is over.
    static void finishLoading(const backend::BaseAuthUserPtr &user)
    {
        shell::AppStateNotifier::instance().update(user);
        shell::AppStateNotifier::instance().stopShowingSplashImage();
    }

private:
    static void resetProcessState()
    {
        home::IvraHomeWidgets::pendingAction().setValue(std::nullopt);
        NavBarPage::tabRequest().setValue(std::nullopt);
        SignedInUserMemory::reset();
        kit::IvraSplash::restartTimeline();
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    }

    ivra::test::FreshLaunchState m_launch;
    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
    ivra::test::FakeServices m_services;
};

} // namespace ivra::app::test
