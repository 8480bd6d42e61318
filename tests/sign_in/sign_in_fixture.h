#pragma once

#include "backend/auth/accounts_fixture.h"
#include "support/fresh_launch.h"

#include <backend/auth/ivra_ai_firebase_user.h>
#include <backend/records/users_record.h>
#include <base/app_state.h>
#include <i18n/localizations.h>
#include <shell/router/app_state_notifier.h>

#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/firestore.h>

#include <ui/device/fake_device.h>
#include <ui/overlay/messenger.h>

#include <QLabel>
#include <QWidget>

namespace ivra::sign_in::test {

// The accounts fixture plus what the sign-in screens lean on: a window whose messenger shows the
// snack bars, fake device services, a fresh app state in English, the router's state after the
// splash, and listeners on the account streams, so the signed-in user values follow the account
// as they do in the app.
class SignInTest : public backend::test::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        m_messenger = new ui::Messenger(&m_window);
        useEnglish();
        m_users = backend::ivraAIFirebaseUserStream(
            firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                      .listen({});
        m_documents = backend::authenticatedUserStream(firebase::FirebaseApp::instance(), backend::Session::instance())
                          .listen({});
        runPosted();
        shell::AppStateNotifier::instance().update(backend::IvraAIFirebaseUser::fromFirebaseUser(std::nullopt));
        shell::AppStateNotifier::instance().stopShowingSplashImage();
    }
    void TearDown() override
    {
        m_users.cancel();
        m_documents.cancel();
        AccountsTest::TearDown();
        useEnglish();
    }

    static void useEnglish() { i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en"))); }

    // The text of the snack bar on screen, empty when none.
    [[nodiscard]] QString snackBarText() const
    {
        QWidget *bar = m_messenger->currentSnackBar();
        const auto *label = qobject_cast<QLabel *>(bar);
        if (!label && bar)
            label = bar->findChild<QLabel *>(); // a bar with a close button
        return label ? label->text() : QString();
    }

    // The user document's data; empty when it cannot be read.
    ValueMap userDocument(const QString &uid)
    {
        const auto snapshot = await(backend::UsersRecord::collection(firebase::Firestore::instance()).doc(uid).get());
        return snapshot ? snapshot->data : ValueMap {};
    }

    ivra::test::FreshLaunchState m_launch;
    QWidget m_window;
    ui::Messenger *m_messenger = nullptr;
    ui::ScopedFakeDevice m_device;
    Subscription m_users;
    Subscription m_documents;
};

} // namespace ivra::sign_in::test
