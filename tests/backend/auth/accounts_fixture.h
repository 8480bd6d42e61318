#pragma once

#include "backend/auth/device_auth_manager.h"
#include "firebase/services/services_fixture.h"

#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>

#include <firebase/auth.h>

namespace ivra::backend::test {

inline const QString kEmail = QStringLiteral("lina@example.com");
inline const QString kPassword = QStringLiteral("secret-pw1");

// The embedded backend in a temporary folder, the failures shown to the student kept, and the
// process-wide account left signed out after each test.
class AccountsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_app = &m_firebase.emplace(dataDir()).app();
        auth().setPasswordHashIterations(10);
    }
    void TearDown() override
    {
        {
            Subscription users = ivraAIFirebaseUserStream(
                firebase::FirebaseApp::instance(), Preferences::instance(), Session::instance())
                                     .listen({});
            Subscription documents
                = authenticatedUserStream(firebase::FirebaseApp::instance(), Session::instance()).listen({});
            [[maybe_unused]] const Result<void> signedOut = await(auth().signOut());
            runPosted();
            m_clock->advance(1000);
        }
        ServicesTest::TearDown();
    }

    static firebase::Auth &auth() { return firebase::Auth::instance(); }

    // The account operations on the test's app, with the providers of this device.
    [[nodiscard]] FirebaseAuthManager deviceManager() { return deviceAuthManager(*m_app, *m_clock); }

    // The last failure shown, empty when none.
    [[nodiscard]] QString shownText() const { return m_shown; }

    firebase::User signUp()
    {
        const auto user = await(auth().createUserWithEmailAndPassword(kEmail, kPassword));
        EXPECT_TRUE(user.ok()) << user.error().toString().toStdString();
        return user ? *user : firebase::User {};
    }

    QPointer<firebase::FirebaseApp> m_app;
    QString m_shown;
    AuthNotice m_notice = [this](const QString &text) { m_shown = text; };
};

// A sign-in's outcome in short: the uid, "none" for no user, or the error code.
inline QString outcome(const Result<BaseAuthUserPtr> &result)
{
    if (!result)
        return QStringLiteral("error ") + result.error().code;
    return *result ? (*result)->uid().value_or(QStringLiteral("?")) : QStringLiteral("none");
}

} // namespace ivra::backend::test
