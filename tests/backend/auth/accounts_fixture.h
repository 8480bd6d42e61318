#pragma once

#include "firebase/services/services_fixture.h"

#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>

#include <ui/overlay/messenger.h>

#include <firebase/auth.h>

#include <QLabel>
#include <QWidget>

namespace ivra::backend::test {

inline const QString kEmail = QStringLiteral("lina@example.com");
inline const QString kPassword = QStringLiteral("secret-pw1");

// The embedded backend in a temporary folder, a window whose messenger shows the snack bars,
// and the process-wide account left signed out after each test.
class AccountsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        firebase::FirebaseApp::initializeForTest(dataDir());
        auth().setPasswordHashIterations(10);
        m_messenger = new ui::Messenger(&m_window);
        m_context = new QWidget(&m_window);
    }
    void TearDown() override
    {
        {
            Subscription users = ivraAIFirebaseUserStream().listen({});
            Subscription documents = authenticatedUserStream().listen({});
            [[maybe_unused]] const Result<void> signedOut = await(auth().signOut());
            runPosted();
            m_clock->advance(1000);
        }
        ServicesTest::TearDown();
    }

    static firebase::Auth &auth() { return firebase::Auth::instance(); }

    // The text of the snack bar on screen, empty when none.
    [[nodiscard]] QString snackBarText() const
    {
        const auto *label = qobject_cast<QLabel *>(m_messenger->currentSnackBar());
        return label ? label->text() : QString();
    }

    firebase::User signUp()
    {
        const auto user = await(auth().createUserWithEmailAndPassword(kEmail, kPassword));
        EXPECT_TRUE(user.ok()) << user.error().toString().toStdString();
        return user ? *user : firebase::User {};
    }

    QWidget m_window;
    ui::Messenger *m_messenger = nullptr;
    QWidget *m_context = nullptr;
};

// A sign-in's outcome in short: the uid, "none" for no user, or the error code.
inline QString outcome(const Result<BaseAuthUserPtr> &result)
{
    if (!result)
        return QStringLiteral("error ") + result.error().code;
    return *result ? (*result)->uid().value_or(QStringLiteral("?")) : QStringLiteral("none");
}

} // namespace ivra::backend::test
