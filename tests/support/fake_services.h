#pragma once

#include <support/test_firebase_app.h>
#include <support/virtual_time.h>

#include <backend/auth/auth_util.h>
#include <backend/auth/session.h>
#include <base/app_state.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <core/app_group_storage.h>
#include <core/preferences.h>
#include <core/stream.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace ivra::test {

// The shared services a test runs against, installed for its lifetime and put back after it:
// the preferences and the widgets' shared folder in a temporary folder, a fresh app state and,
// unless left out, the embedded cloud project in that folder with the session its account
// streams keep, signed out until the test signs a student up. The feature records are made from
// the parts below.
class FakeServices {
public:
    enum class Backend { Embedded, None };
    struct Options {
        // Value-initialised: the embedded backend.
        Backend backend;
        // The app state read from the preferences, as the app starts it.
        bool persistedState;
        // The user document followed too, for session().document().
        bool userDocument;
        // No account stream: the test starts the app, whose start listens to its own.
        bool appStreams;
        // Told every account the account stream announces (the router's notifier, say).
        std::function<void(const backend::BaseAuthUserPtr &)> onAccount;
    };

    FakeServices()
        : FakeServices(Options {})
    {
    }
    explicit FakeServices(Options options)
        : m_backend(options.backend == Backend::Embedded)
    {
        EXPECT_TRUE(m_dir.isValid());
        Preferences::setInstancePath(path(QStringLiteral("preferences.json")));
        AppGroupStorage::setSharedDir(path(QStringLiteral("shared")));
        base::FFAppState::resetInstance();
        if (options.persistedState)
            QCoro::waitFor(state().initializePersistedState(&prefs()));
        if (!m_backend)
            return;
        m_firebase.emplace(path(QStringLiteral("data")));
        // A test's accounts need no costly password hashes.
        firebase::Auth::instance().setPasswordHashIterations(10);
        if (options.appStreams)
            return;
        auto onAccount = options.onAccount ? options.onAccount : [](const backend::BaseAuthUserPtr &) {};
        m_accounts = backend::ivraAIFirebaseUserStream(firebase(), prefs(), session()).listen(std::move(onAccount));
        if (options.userDocument)
            m_document = backend::authenticatedUserStream(firebase(), session()).listen({});
    }

    ~FakeServices()
    {
        if (m_backend) {
            // Only the builder's own stream follows a sign-out into the session.
            if (m_accounts.isActive() && session().loggedIn())
                signOut();
            m_accounts.cancel();
            m_document.cancel();
            m_firebase.reset();
        }
        base::FFAppState::resetInstance();
        AppGroupStorage::setSharedDir({});
        Preferences::setInstancePath({});
    }

    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    [[nodiscard]] static Preferences &prefs() { return Preferences::instance(); }
    [[nodiscard]] static base::FFAppState &state() { return base::FFAppState::instance(); }
    [[nodiscard]] static firebase::FirebaseApp &firebase() { return firebase::FirebaseApp::instance(); }
    [[nodiscard]] static firebase::Firestore &store() { return firebase().firestore(); }
    [[nodiscard]] static backend::Session &session() { return backend::Session::instance(); }

    // A file or folder in the test's temporary folder.
    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }

    // Signs a new student up and writes their user document: their uid and fields. Returns their
    // uid once the session has them (their document may come later); empty when the sign-up failed.
    QString signUpStudent(ValueMap fields = {}, const QString &email = QStringLiteral("student@example.com"))
    {
        return signUp(email, std::move(fields));
    }

    // Signs a new account up with no user document (one that comes late, or never). Returns its
    // uid once the session has it; empty when the sign-up failed.
    QString signUpWithoutDocument(const QString &email = QStringLiteral("student@example.com"))
    {
        return signUp(email, std::nullopt);
    }

    void signOut()
    {
        EXPECT_TRUE(finishWithoutTime(firebase::Auth::instance().signOut()).ok());
        EXPECT_TRUE(runWithoutTime([] { return !session().loggedIn(); }));
    }

private:
    QString signUp(const QString &email, std::optional<ValueMap> document)
    {
        const Result<firebase::User> user = finishWithoutTime(
            firebase::Auth::instance().createUserWithEmailAndPassword(email, QStringLiteral("secret-pw1")));
        EXPECT_TRUE(user.ok()) << "sign-up of " << email.toStdString();
        if (!user)
            return {};
        if (document) {
            document->insert(QStringLiteral("uid"), user->uid);
            EXPECT_TRUE(
                finishWithoutTime(backend::UsersRecord::collection(store()).doc(user->uid).set(*document)).ok());
        }
        EXPECT_TRUE(runWithoutTime([&] { return session().uid() == user->uid; }))
            << "the session never had the new account";
        return user->uid;
    }

    QTemporaryDir m_dir;
    std::optional<TestFirebaseApp> m_firebase;
    bool m_backend;
    Subscription m_accounts;
    Subscription m_document;
};

} // namespace ivra::test
