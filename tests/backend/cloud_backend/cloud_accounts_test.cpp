/*
 * Runs the account operations against the emulated account service and checks what the caller gets
 * back, what the server sees and what stays on disk. The server's view comes from the whoami
 * function, whose answer carries the uid of the caller. Tests age tokens and sign-ins by advancing
 * m_clock instead of waiting. Accounts outlive a test case, so addresses come from freshEmail(),
 * and a case that needs a known account signs it up first.
 */
#include "cloud_fixture.h"

#include <support/local_http_server.h>

#include <backend/auth/desktop_google_sign_in.h>
#include <backend/auth/firebase_auth_manager.h>

#include <firebase/cloud/google_oauth.h>
#include <firebase/functions.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

using namespace ivra;
using namespace ivra::firebase;

using CloudAccountsTest = CloudBackendTest;

TEST_F(CloudAccountsTest, SignUpSignInRefreshAndTheServerSeesTheUser)
{
    const QString email = freshEmail();
    const User created = signUp(email);
    ASSERT_FALSE(created.uid.isEmpty());
    EXPECT_EQ(created.email, email);
    EXPECT_GT(created.creationTime.micros, 0);
    // The kept session is enough to restore the sign-in after a restart, as the end of this test
    // shows, so only the owner may have access to it.
    EXPECT_TRUE(isOwnerOnly(QStringLiteral("demo-ivra/cloud_session")));

    // The uid in the answer shows whose token the call carried, if it had one, and the echo shows
    // that the data arrived.
    const auto call = [](const Value &data = {}) {
        return await(Functions::instance().httpsCallable(QStringLiteral("whoami")).call(data));
    };
    Result<Value> seen = call(ValueMap { { "lesson", 3 } });
    ASSERT_TRUE(seen) << seen.error().toString().toStdString();
    EXPECT_EQ((*seen)["uid"].toString(), created.uid);
    EXPECT_EQ((*seen)["echo"]["lesson"].toInt(), 3);

    // Fifty-six minutes on, the token is within the margin: the next use gets a new one first.
    int tokenEvents = 0;
    auto listening = auth().idTokenChanges().listen([&](const OptionalUser &) { ++tokenEvents; });
    // Lets through whatever subscribing itself delivers, so that it is counted in `before` and not
    // mistaken for a refresh.
    runPosted();
    const int before = tokenEvents;
    // 56 * 60 * 1000 is 3,360,000 ms. An ID token lives for an hour, so about four minutes are
    // left: not yet expired, but too close to it to be used.
    m_clock->advance(56 * 60 * 1000);
    seen = call();
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["uid"].toString(), created.uid);
    // Exactly one more event: the call renewed the token once before it went out, and the renewal
    // was announced to listeners.
    EXPECT_EQ(tokenEvents, before + 1);
    // Fresh again: no second refresh.
    ASSERT_TRUE(await(auth().getIdToken()));
    EXPECT_EQ(tokenEvents, before + 1);

    // Signed out, the server sees nobody; signed in again, the same account.
    ASSERT_TRUE(await(auth().signOut()));
    // A call without a user still succeeds. It goes out with no token, and the function answers
    // with a null uid rather than an error.
    seen = call();
    ASSERT_TRUE(seen);
    EXPECT_TRUE((*seen)["uid"].isNull());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-ivra/cloud_session"))));
    const auto again = await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->uid, created.uid);

    // A restart restores the sign-in from the kept session, with no call made.
    openApp();
    // Read straight after openApp(), with no await or runPosted() between, so the user must
    // already be there when the app has been opened.
    ASSERT_TRUE(auth().currentUser());
    EXPECT_EQ(auth().currentUser()->uid, created.uid);
    seen = call();
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["uid"].toString(), created.uid);
}

TEST_F(CloudAccountsTest, FailuresCarryTheScreensCodes)
{
    const QString email = freshEmail();
    signUp(email);
    ASSERT_TRUE(await(auth().signOut()));

    // Each attempt is a function and not a ready task, because a task starts its request as soon
    // as it is made. This way the requests go out one at a time, inside the loop.
    struct Case {
        const char *name;
        std::function<QCoro::Task<Result<User>>()> attempt;
        const char *code;
    };
    // The first two rows rely on the account made above; the third needs an address nobody has
    // registered. "nope" has no @, and "123" is shorter than the six characters Firebase asks for.
    const Case cases[] = {
        { "taken address", [&] { return auth().createUserWithEmailAndPassword(email, QStringLiteral("other-pw1")); },
            "email-already-in-use" },
        { "wrong password", [&] { return auth().signInWithEmailAndPassword(email, QStringLiteral("wrong-pw1")); },
            "wrong-password" },
        { "unknown address",
            [&] { return auth().signInWithEmailAndPassword(freshEmail(), QStringLiteral("secret-pw1")); },
            "user-not-found" },
        { "bad address", [&] { return auth().signInWithEmailAndPassword(QStringLiteral("nope"), QStringLiteral("x")); },
            "invalid-email" },
        { "weak password", [&] { return auth().createUserWithEmailAndPassword(freshEmail(), QStringLiteral("123")); },
            "weak-password" },
        { "Apple", [&] { return auth().signInWithCredential(AuthCredential::oauth("apple.com", "t", "n", "c")); },
            "operation-not-allowed" },
    };
    for (const Case &c : cases) {
        const Result<User> result = await(c.attempt());
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().code, QString::fromLatin1(c.code)) << c.name;
        // The test signed out before the loop, so a user here could only come from an attempt that
        // failed and still left somebody signed in.
        EXPECT_FALSE(auth().currentUser()) << c.name;
    }
}

TEST_F(CloudAccountsTest, PasswordResetIsSent)
{
    const QString email = freshEmail();
    signUp(email);
    auth().setLanguageCode(QStringLiteral("ar"));
    ASSERT_TRUE(await(auth().sendPasswordResetEmail(email)));
    // The emulator's list may hold codes of other tests and of other kinds, so the search goes by
    // both address and request type and does not count on position or length.
    const ValueList sent = s_emulators->sentOobCodes()["oobCodes"].toList();
    const bool found = std::any_of(sent.begin(), sent.end(), [&](const Value &code) {
        return code["email"].toString() == email && code["requestType"].toString() == "PASSWORD_RESET";
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(await(auth().sendPasswordResetEmail(freshEmail())).error().code, "user-not-found");
}

TEST_F(CloudAccountsTest, ProfileChangesAndDeletion)
{
    const QString email = freshEmail();
    const User created = signUp(email);
    QList<QString> names;
    auto listening = auth().userChanges().listen(
        [&](const OptionalUser &user) { names.append(user ? user->displayName : QStringLiteral("<none>")); });
    runPosted();
    ASSERT_TRUE(await(auth().updateDisplayName(QStringLiteral("Lina"))));
    EXPECT_EQ(names.last(), "Lina");
    ASSERT_TRUE(await(auth().reload()));
    EXPECT_EQ(auth().currentUser()->displayName, "Lina");

    // The new address gets its verification link; the account keeps the old one until then.
    const QString newEmail = freshEmail();
    ASSERT_TRUE(await(auth().verifyBeforeUpdateEmail(newEmail)));
    const ValueList sent = s_emulators->sentOobCodes()["oobCodes"].toList();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
        [&](const Value &code) { return code["requestType"].toString() == "VERIFY_AND_CHANGE_EMAIL"; }));
    EXPECT_EQ(auth().currentUser()->email, email);

    // An old sign-in may not delete the account; a fresh one may.
    m_clock->advance(Auth::kRecentLoginMs + 1);
    EXPECT_EQ(await(auth().deleteUser()).error().code, "requires-recent-login");
    ASSERT_TRUE(await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))));
    ASSERT_TRUE(await(auth().deleteUser()));
    EXPECT_FALSE(auth().currentUser());
    EXPECT_EQ(names.last(), "<none>");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-ivra/cloud_session"))));
    // The password is the right one, so this code shows that the account is gone on the server and
    // not just forgotten on this machine.
    EXPECT_EQ(
        await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret-pw1"))).error().code, "user-not-found");
}

TEST_F(CloudAccountsTest, GoogleSignInThroughTheBrowserTheCodeAndTheIdentityProvider)
{
    // Google's two pages played on this machine: the browser comes straight back with a code, and
    // the token endpoint trades it, once the verifier matches the challenge, for an ID token that
    // the emulator takes as the provider's claims.
    const QString email = freshEmail();
    const QString claims = QStringLiteral(R"({"sub":"google-%1","email":"%1","email_verified":true})").arg(email);
    // Written by the browser callback when the sign-in page is opened and read by the token
    // endpoint later. Both lambdas hold it by reference, so it is declared before them and
    // outlives them.
    QString challenge;
    test::LocalHttpServer google([&](test::LocalHttpExchange &exchange) {
        const QUrlQuery form(QString::fromLatin1(exchange.request().body));
        // Computes the challenge again from the verifier in the form and compares it with the one
        // the sign-in page was given. A wrong code or verifier gets a 400 with invalid_grant, and
        // the sign-in below would fail.
        const bool proven = form.queryItemValue("code") == "code-1"
            && pkceChallenge(form.queryItemValue("code_verifier")) == challenge;
        exchange.respond(proven ? 200 : 400, { { "Content-Type", "application/json" } },
            proven ? QJsonDocument(QJsonObject { { "id_token", claims }, { "access_token", "access-1" } }).toJson()
                   : QByteArray(R"({"error":"invalid_grant"})"));
    });
    QNetworkAccessManager browser;
    backend::DesktopGoogleSignIn setup { "client-1.apps", {}, [&](const QUrl &page) {
                                            const QUrlQuery asked(page);
                                            challenge = asked.queryItemValue("code_challenge");
                                            // The address is percent-encoded inside the page's
                                            // query, so it is decoded in full before it is used as
                                            // a URL of its own.
                                            QUrl back(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded));
                                            // The state goes back exactly as it was asked with,
                                            // since that is how a sign-in tells its own answer
                                            // from a stray one.
                                            back.setQuery("code=code-1&state=" + asked.queryItemValue("state"));
                                            // get() only starts the request. The callback returns
                                            // first, and the redirect is fetched while await()
                                            // runs the event loop.
                                            browser.get(QNetworkRequest(back));
                                            return true;
                                        } };
    // Set before the provider is made from `setup`, so that the code is traded on this machine.
    setup.endpoints.token = google.url("/token");
    backend::FirebaseAuthManager manager(ivra::firebase::FirebaseApp::instance(),
        std::make_shared<backend::DesktopGoogleSignInProvider>(setup), backend::makeDeviceAppleSignInProvider(),
        *m_clock);

    const auto signedIn = await(manager.signInWithGoogle(nullptr));
    ASSERT_TRUE(signedIn) << signedIn.error().toString().toStdString();
    ASSERT_TRUE(*signedIn);
    ASSERT_TRUE(auth().currentUser());
    EXPECT_EQ(auth().currentUser()->email, email);
    // The redirect goes to the address the sign-in named, not to this server, so the one request
    // is the trade of the code for tokens.
    EXPECT_EQ(google.requests().size(), 1);
    const auto seen = await(Functions::instance().httpsCallable(QStringLiteral("whoami")).call());
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["uid"].toString(), auth().currentUser()->uid);
    // The code can be traded for a sign-in, so it must not end up in the log.
    EXPECT_FALSE(m_log.lines().join(u'\n').contains("code-1"));
}

TEST_F(CloudAccountsTest, GoogleSignInThroughTheIdentityProviderExchange)
{
    // The emulator takes the provider's ID token as its claims in JSON, as its own sign-in page does.
    const QString email = freshEmail();
    const QString claims = QStringLiteral(R"({"sub":"google-%1","email":"%1","email_verified":true})").arg(email);
    const auto user = await(auth().signInWithCredential(AuthCredential::google(claims, QString())));
    ASSERT_TRUE(user) << user.error().toString().toStdString();
    EXPECT_EQ(user->email, email);
    // The claims say email_verified, and the new user must show it without any link having been
    // opened.
    EXPECT_TRUE(user->emailVerified);
    const auto seen = await(Functions::instance().httpsCallable(QStringLiteral("whoami")).call());
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["uid"].toString(), user->uid);
}

TEST_F(CloudAccountsTest, ASignOutWhileASignInIsOnItsWayWins)
{
    const QString first = freshEmail();
    const QString second = freshEmail();
    // Signing up also signs in, so the order matters: `first` comes last and is the current user
    // when the loop starts, while `second` is the one signing in.
    signUp(second);
    signUp(first);
    // The signed-in round comes first because it needs the user left by the sign-up. It ends
    // signed out, which suits the second round.
    for (bool signedIn : { true, false }) {
        SCOPED_TRACE(signedIn ? "over a signed-in user" : "with nobody signed in");
        if (!signedIn) {
            ASSERT_TRUE(await(auth().signOut()));
        }
        // Not awaited yet: the task has started, and its request is on its way when signOut()
        // runs.
        auto signingIn = auth().signInWithEmailAndPassword(second, QStringLiteral("secret-pw1"));
        ASSERT_TRUE(await(auth().signOut()));
        // Address and password are right, so the failure comes from the sign-out alone. The late
        // answer may bring back neither the user nor the session file.
        const auto outcome = await(std::move(signingIn));
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error().code, "no-current-user");
        EXPECT_FALSE(auth().currentUser());
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo-ivra/cloud_session"))));
    }
}
