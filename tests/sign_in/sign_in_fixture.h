#pragma once

#include "backend/auth/accounts_fixture.h"

#include <backend/auth/ivra_ai_firebase_user.h>
#include <backend/records/users_record.h>
#include <base/app_state.h>
#include <i18n/localizations.h>
#include <shell/router/app_state_notifier.h>

#include <firebase/firestore/document_snapshot.h>

#include <ui/device/fake_device.h>

namespace ivra::backend::test {

// The accounts fixture plus what the sign-in screens lean on: fake device services, a fresh
// app state in English, the router's state after the splash, and listeners on the account
// streams, so the signed-in user values follow the account as they do in the app.
class SignInTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        resetProcessState();
        m_users = ivraAIFirebaseUserStream().listen({});
        m_documents = authenticatedUserStream().listen({});
        runPosted();
        shell::AppStateNotifier::instance().update(IvraAIFirebaseUser::fromFirebaseUser(std::nullopt));
        shell::AppStateNotifier::instance().stopShowingSplashImage();
    }
    void TearDown() override
    {
        m_users.cancel();
        m_documents.cancel();
        AccountsTest::TearDown();
        resetProcessState();
    }

    static void resetProcessState()
    {
        shell::AppStateNotifier::resetInstance();
        shell::FFAppState::resetInstance();
        shell::FFLocalizationsDelegate::load(shell::createLocale(QStringLiteral("en")));
    }

    // The user document's data; empty when it cannot be read.
    ValueMap userDocument(const QString &uid)
    {
        const auto snapshot = await(UsersRecord::collection().doc(uid).get());
        return snapshot ? snapshot->data : ValueMap {};
    }

    ui::ScopedFakeDevice m_device;
    Subscription m_users;
    Subscription m_documents;
};

} // namespace ivra::backend::test
