/*
 * Runs the embedded sign-in service against real files in the test's data folder: sign-up and
 * sign-in, throttling, deletion, ID tokens, the saved session, the profile and password resets. A
 * test gets the service from openAuth(), makes its account with signUp() and waits for
 * asynchronous calls with await(). Time comes from m_clock, so limits of minutes are passed by
 * advancing it. Opening the service again in the same test reads what the earlier instance left on
 * disk. Listeners collect their events in vectors, which start with the current user and then grow
 * with the changes.
 */
#include "services_fixture.h"

#include <firebase/embedded/embedded_auth.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace ivra;
using namespace ivra::firebase;

namespace {

// Milliseconds, like kFailureWindowMs, so both fit m_clock->advance().
constexpr qint64 kMinute = 60 * 1000;
const QString kEmail = QStringLiteral("lina@example.com");
const QString kPassword = QStringLiteral("secret-pw1");

// Folds an outcome into one string, "ok" or the error's code, so that success and failure can be
// compared in a single expectation.
template <typename T> QString codeOf(const Result<T> &result)
{
    return result ? QStringLiteral("ok") : result.error().code;
}

class AuthTest : public ServicesTest {
protected:
    // Builds a new service over the same data folder, so a second call in a test stands for a
    // restart: accounts and session come from disk.
    std::unique_ptr<EmbeddedAuth> openAuth()
    {
        auto auth = std::make_unique<EmbeddedAuth>(dataDir());
        // Password hashing costs more with the count; a low one keeps tests that sign in many
        // times quick.
        auth->setPasswordHashIterations(10);
        return auth;
    }

    // Leaves the new user signed in, which the callers count on. On failure the test is marked
    // failed and goes on with an empty User, since a missing result must not be dereferenced.
    User signUp(EmbeddedAuth &auth)
    {
        auto user = await(auth.createUserWithEmailAndPassword(kEmail, kPassword));
        // The streamed text is evaluated only when the expectation fails, so error() is not called
        // on a success.
        EXPECT_TRUE(user.ok()) << user.error().toString().toStdString();
        return user ? *user : User {};
    }

    // Gives an empty array when the file cannot be opened, the same as for a file without content.
    QByteArray fileBytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The uid of each event, "none" for a signed-out event.
QStringList uids(const std::vector<OptionalUser> &events)
{
    QStringList out;
    for (const auto &event : events)
        out << (event ? event->uid : QStringLiteral("none"));
    return out;
}

// Follows one account through sign-up, sign-out and sign-in, with the same uid throughout, then
// into the lock that wrong passwords bring and out of it again.
TEST_F(AuthTest, SignUpSignInThrottlingAndSignOut)
{
    auto auth = openAuth();
    const User created = signUp(*auth);
    EXPECT_EQ(created.email, kEmail);
    EXPECT_FALSE(created.emailVerified);
    EXPECT_EQ(auth->currentUser(), created);

    ASSERT_TRUE(await(auth->signOut()).ok());
    EXPECT_FALSE(auth->currentUser());
    const auto signedIn = await(auth->signInWithEmailAndPassword(kEmail, kPassword));
    ASSERT_TRUE(signedIn.ok());
    EXPECT_EQ(signedIn->uid, created.uid);

    // The attempt that reaches the limit still gets the ordinary refusal; the lock shows from the
    // attempt after it.
    for (int attempt = 1; attempt <= EmbeddedAuth::kMaxFailedSignIns; ++attempt)
        EXPECT_EQ(codeOf(await(auth->signInWithEmailAndPassword(kEmail, "wrong-pw"))), "invalid-credential") << attempt;
    // Locked for five minutes, even with the right password.
    EXPECT_EQ(codeOf(await(auth->signInWithEmailAndPassword(kEmail, kPassword))), "too-many-requests");
    // One millisecond past the window, so the result does not hang on how the exact boundary is
    // treated.
    m_clock->advance(EmbeddedAuth::kFailureWindowMs + 1);
    EXPECT_TRUE(await(auth->signInWithEmailAndPassword(kEmail, kPassword)).ok());

    ASSERT_TRUE(await(auth->signOut()).ok());
    EXPECT_FALSE(auth->currentUser());
    // The password is neither logged nor stored.
    EXPECT_FALSE(m_log.lines().join(u'\n').contains(kPassword));
    // Searches the raw bytes of the database, so the check does not depend on which table or
    // column would hold the password.
    EXPECT_FALSE(fileBytes("accounts.sqlite").contains(kPassword.toUtf8()));
}

TEST_F(AuthTest, AccountsFileIsOwnerOnlyEvenWhenFoundOpenToOthers)
{
    {
        // The scope closes the first instance before the permissions are widened, so narrowing
        // them again is the work of the second openAuth().
        auto auth = openAuth();
        signUp(*auth);
    }
    EXPECT_TRUE(isOwnerOnly("accounts.sqlite"));

    ASSERT_TRUE(QFile::setPermissions(path("accounts.sqlite"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    auto auth = openAuth();
    EXPECT_TRUE(isOwnerOnly("accounts.sqlite"));
    // Still the same accounts.
    EXPECT_TRUE(await(auth->signInWithEmailAndPassword(kEmail, kPassword)).ok());
}

// The account made here supplies the taken address. It is signed out before the rows run, so an
// empty currentUser() at the end shows that no refused call signed someone in.
TEST_F(AuthTest, RefusesBadInput)
{
    auto auth = openAuth();
    signUp(*auth);
    ASSERT_TRUE(await(auth->signOut()).ok());
    struct Case {
        const char *name;
        // True creates an account with the row's address and password, false signs in with them.
        bool create;
        QString email;
        QString password;
        const char *code;
    };
    // An unknown address gets the same code on sign-in as a wrong password, so that answer does
    // not tell whether an account exists. Addresses are compared without regard to case, which
    // makes the upper-case spelling a taken one. The form of the address is checked on sign-in as
    // well as on sign-up.
    const Case cases[] = {
        { "blanks are not trimmed here", true, " new@example.com ", kPassword, "invalid-email" },
        { "no at sign", true, "new.example.com", kPassword, "invalid-email" },
        { "five characters", true, "new@example.com", "12345", "weak-password" },
        { "taken in other case", true, "LINA@example.com", kPassword, "email-already-in-use" },
        { "unknown address", false, "nobody@example.com", kPassword, "invalid-credential" },
        { "malformed sign-in", false, "lina@", kPassword, "invalid-email" },
    };
    for (const Case &c : cases) {
        const auto result = await(c.create ? auth->createUserWithEmailAndPassword(c.email, c.password)
                                           : auth->signInWithEmailAndPassword(c.email, c.password));
        EXPECT_EQ(codeOf(result), c.code) << c.name;
    }
    EXPECT_FALSE(auth->currentUser());
}

TEST_F(AuthTest, StreamsStartWithTheCurrentUserThenFollowChanges)
{
    auto auth = openAuth();
    std::vector<OptionalUser> states, tokens;
    Subscription stateSub = auth->authStateChanges().listen([&](const OptionalUser &u) { states.push_back(u); });
    Subscription tokenSub = auth->idTokenChanges().listen([&](const OptionalUser &u) { tokens.push_back(u); });
    EXPECT_TRUE(states.empty()); // delivered from the event loop, not inside listen()
    // Delivers the first "none" of the lists below while nobody is signed in yet.
    runPosted();

    const User user = signUp(*auth);
    ASSERT_TRUE(await(auth->signOut()).ok());
    // Three events: "none" for the state at listening, the uid from signing up, "none" from
    // signing out. Neither step may send its state twice.
    EXPECT_EQ(uids(states), (QStringList { "none", user.uid, "none" }));
    EXPECT_EQ(uids(tokens), (QStringList { "none", user.uid, "none" }));

    // A listener arriving while signed in hears that user first.
    ASSERT_TRUE(await(auth->signInWithEmailAndPassword(kEmail, kPassword)).ok());
    std::vector<OptionalUser> late;
    Subscription lateSub = auth->authStateChanges().listen([&](const OptionalUser &u) { late.push_back(u); });
    runPosted();
    EXPECT_EQ(uids(late), (QStringList { user.uid }));
}

// Six minutes after the sign-in is too late to delete the account. Signing in again renews the
// right without the clock moving.
TEST_F(AuthTest, DeleteNeedsARecentSignIn)
{
    auto auth = openAuth();
    signUp(*auth);
    m_clock->advance(6 * kMinute);
    EXPECT_EQ(codeOf(await(auth->deleteUser())), "requires-recent-login");
    EXPECT_TRUE(auth->currentUser());

    ASSERT_TRUE(await(auth->signOut()).ok());
    ASSERT_TRUE(await(auth->signInWithEmailAndPassword(kEmail, kPassword)).ok());
    ASSERT_TRUE(await(auth->deleteUser()).ok());
    EXPECT_FALSE(auth->currentUser());
    // Once deleted, the account answers like an address that was never registered, and a second
    // delete finds nobody signed in.
    EXPECT_EQ(codeOf(await(auth->signInWithEmailAndPassword(kEmail, kPassword))), "invalid-credential");
    EXPECT_EQ(codeOf(await(auth->deleteUser())), "no-current-user");
}

TEST_F(AuthTest, IdTokenIsRenewedBeforeItsHourRunsOut)
{
    auto auth = openAuth();
    EXPECT_EQ(codeOf(await(auth->getIdToken())), "no-current-user");
    signUp(*auth);
    const QString first = *await(auth->getIdToken());
    EXPECT_FALSE(first.isEmpty());

    std::vector<OptionalUser> refreshes;
    Subscription sub = auth->idTokenChanges().listen([&](const OptionalUser &u) { refreshes.push_back(u); });
    runPosted();
    // Drops the event that greets a new listener, so the counts below are of renewals alone.
    refreshes.clear();

    // 54 minutes leave six of the hour, which is still outside the renewal margin: the same token
    // comes back and no event is sent.
    m_clock->advance(54 * kMinute);
    EXPECT_EQ(*await(auth->getIdToken()), first);
    EXPECT_TRUE(refreshes.empty());
    // Four minutes before the first one expires, a new one comes.
    m_clock->advance(2 * kMinute);
    const QString second = *await(auth->getIdToken());
    EXPECT_NE(second, first);
    EXPECT_EQ(refreshes.size(), 1u);
    // Tokens state whole seconds, so one forced within the same second would read the same.
    m_clock->advance(1000);
    EXPECT_NE(*await(auth->getIdToken(true)), second);
    // One event from the renewal near expiry and one from the forced renewal.
    EXPECT_EQ(refreshes.size(), 2u);
}

// The session file names the uid and holds a secret. The test opens the service once with the true
// file, then with the secret replaced, and the second opening must neither sign in nor keep the
// file.
TEST_F(AuthTest, SignInIsRestoredOnlyWithItsSessionSecret)
{
    QString uid;
    {
        auto auth = openAuth();
        uid = signUp(*auth).uid;
    }
    const QByteArray session = fileBytes("auth_session");
    EXPECT_TRUE(isOwnerOnly("auth_session"));
    // The file keeps the secret as Base64 text; it is decoded because the search below is for the
    // raw bytes.
    const QByteArray secret
        = QByteArray::fromBase64(Value::parseJson(session)->operator[]("secret").toString().toLatin1());
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_FALSE(fileBytes("accounts.sqlite").contains(secret));

    {
        // Opening the service is enough to be signed in: the user is there before a call is
        // awaited.
        auto restored = openAuth();
        ASSERT_TRUE(restored->currentUser());
        EXPECT_EQ(restored->currentUser()->uid, uid);
        EXPECT_TRUE(await(restored->getIdToken()).ok());
    }
    {
        // A session file whose secret the database does not know is not a sign-in.
        QFile forged(path("auth_session"));
        // The QFile goes out of scope before the service is opened again, which closes it and puts
        // the buffered text on disk.
        ASSERT_TRUE(forged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The uid stays the true one, so the secret alone is the reason for the refusal.
        forged.write(Value(ValueMap { { "uid", uid }, { "secret", "AAAAAAAA" } }).toJsonText().toUtf8());
    }
    EXPECT_FALSE(openAuth()->currentUser());
    EXPECT_FALSE(QFile::exists(path("auth_session")));
}

TEST_F(AuthTest, GoogleAndAppleAreNotAvailable)
{
    auto auth = openAuth();
    const std::pair<AuthCredential, QString> cases[] = {
        { AuthCredential::google("id", "access"), "Google sign-in is not available on this device" },
        { AuthCredential::oauth("apple.com", "id", "nonce", "code"), "Apple sign-in is not available on this device" },
    };
    // The message names the provider in words, so the OAuth id "apple.com" has to come out as
    // Apple.
    for (const auto &[credential, message] : cases) {
        const auto result = await(auth->signInWithCredential(credential));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, "operation-not-allowed");
        EXPECT_EQ(result.error().message, message);
    }
}

TEST_F(AuthTest, ProfileVerificationAndPasswordReset)
{
    auto auth = openAuth();
    const User user = signUp(*auth);
    std::vector<OptionalUser> changes;
    Subscription sub = auth->userChanges().listen([&](const OptionalUser &u) { changes.push_back(u); });
    runPosted();
    // Forgets the event sent on listening; from here the size counts changes to the profile.
    changes.clear();

    ASSERT_TRUE(await(auth->updateDisplayName("Lina")).ok());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back()->displayName, "Lina");

    // Changes the stored account by uid and leaves the signed-in copy as it was. reload() then
    // brings the new value in and sends the second change event.
    ASSERT_TRUE(auth->setEmailVerified(user.uid, true).ok());
    EXPECT_FALSE(auth->currentUser()->emailVerified); // seen after a reload, as with a real link
    ASSERT_TRUE(await(auth->reload()).ok());
    EXPECT_TRUE(auth->currentUser()->emailVerified);
    EXPECT_EQ(changes.size(), 2u);

    // Set before the reset request, whose row in the database carries the language code.
    auth->setLanguageCode("ar");
    ASSERT_TRUE(await(auth->sendPasswordResetEmail(kEmail)).ok());
    EXPECT_TRUE(
        m_log.contains("To set a new password for lina@example.com, run: ivra --reset-password lina@example.com"));
    EXPECT_EQ(codeOf(await(auth->sendPasswordResetEmail("nobody@example.com"))), "user-not-found");
    {
        // A second connection under its own name reads the table directly. The inner scope
        // destroys the query and the handle before removeDatabase(), which must not be called
        // while they still use the connection.
        auto db = QSqlDatabase::addDatabase("QSQLITE", "reset-check");
        db.setDatabaseName(path("accounts.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery query("SELECT email, language_code FROM password_resets", db);
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), kEmail);
        EXPECT_EQ(query.value(1).toString(), "ar");
        // The request for the unknown address left no row behind.
        EXPECT_FALSE(query.next());
    }
    QSqlDatabase::removeDatabase("reset-check");
}

} // namespace
