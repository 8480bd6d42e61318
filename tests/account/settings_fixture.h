#pragma once

#include "sign_in/sign_in_fixture.h"

#include <account/accountsetting_widget.h>
#include <app/app_routes.h>
#include <app/app_services.h>
#include <app/create_router.h>
#include <shell/router/route_page.h>
#include <ui_kit/kit/glow_button.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

namespace ivra::account::test {

using backend::test::kEmail;
using backend::test::kPassword;

// The sign-in fixture with the app's route table in a window, the router following the
// account as the app widget makes it, and the app state's preferences open.
class SettingsTest : public sign_in::test::SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        m_accounts = backend::ivraAIFirebaseUserStream(
            firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                         .listen([](const backend::BaseAuthUserPtr &user) {
                             shell::AppStateNotifier::instance().update(user);
                         });
        QCoro::waitFor(base::FFAppState::instance().initializePersistedState(&Preferences::instance()));
        // Not shown: the pages' moving backdrops would be painted frame by frame for nothing.
        m_window.resize(430, 932);
    }
    void TearDown() override
    {
        delete m_router;
        m_accounts.cancel();
        SignInTest::TearDown();
    }

    // Signs a new account in and opens the settings page.
    QString openSignedIn()
    {
        delete m_router;
        const QString uid = signUp().uid;
        runPosted();
        m_router = app::createRouter(shell::AppStateNotifier::instance(), &m_window, QStringLiteral("/accountsetting"),
            app::appRoutes(shell::AppStateNotifier::instance()));
        m_router->resize(m_window.size());
        m_router->show();
        settle();
        return uid;
    }
    // Runs posted work and lets entrances, sheets and dialogs finish moving.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            runPosted();
            m_clock->advance(250);
        }
        runPosted();
    }

    // Between the cases of one test: no account and no page left.
    void removeAccount()
    {
        delete m_router;
        QCoro::waitFor(app::appServices().auth.signOut());
        ASSERT_TRUE(await(auth().signInWithEmailAndPassword(kEmail, kPassword)).ok());
        ASSERT_TRUE(await(auth().deleteUser()).ok());
        settle();
    }

    [[nodiscard]] QString location() const { return m_router->location(); }
    [[nodiscard]] AccountsettingWidget *page() const
    {
        const auto *routePage = qobject_cast<shell::RoutePage *>(m_router->navigator()->currentRoute()->page());
        return routePage ? qobject_cast<AccountsettingWidget *>(routePage->page()) : nullptr;
    }
    // The visible main button of a dialog or sheet with this label; null when none.
    [[nodiscard]] kit::IvraGlowButton *button(const QString &label) const
    {
        for (kit::IvraGlowButton *b : m_router->findChildren<kit::IvraGlowButton *>())
            if (b->label() == label && b->isVisibleTo(m_router))
                return b;
        return nullptr;
    }
    template <typename W> [[nodiscard]] W *shown() const { return m_router->findChild<W *>(); }

    QPointer<ui::Router> m_router;
    Subscription m_accounts;
};

} // namespace ivra::account::test
