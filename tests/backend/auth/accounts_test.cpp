/*
 * Runs the account operations against the embedded backend and checks what a student, the session
 * and the log get from them. An operation changes the signed-in account; the two account streams
 * then announce it and fill the process-wide Session, so the tests that expect a signed-in session
 * keep a subscription alive and turn the event loop before they look. Time comes from the virtual
 * clock, which moves only when a test moves it, so delays and expiry are checked to the
 * millisecond. Failures shown to the student arrive through the fixture's notice.
 */
#include "accounts_fixture.h"

#include <backend/auth/auth_error_text.h>
#include <backend/auth/ivra_ai_firebase_user.h>
#include <backend/auth/pending_email_change.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend::test {
namespace {

// The events of both account streams as short texts, in order of arrival.
struct AccountEvents {
    // Declared ahead of both subscriptions: their listeners append to it, so it has to be built
    // before them and destroyed after them.
    QStringList events;
    // The listener captures this, so an instance has to stay where it was built; the tests keep it
    // as a local variable. The uid is dereferenced only for a logged-in user.
    Subscription users
        = ivraAIFirebaseUserStream(firebase::FirebaseApp::instance(), Preferences::instance(), Session::instance())
              .listen([this](const BaseAuthUserPtr &user) {
                  events << QStringLiteral("user ") + (user->loggedIn() ? *user->uid() : QStringLiteral("none"));
              });
    // An empty record stands for no document and becomes "doc none", so a missing document is an
    // event of its own and not silence.
    Subscription documents
        = authenticatedUserStream(firebase::FirebaseApp::instance(), Session::instance())
              .listen([this](const std::optional<UsersRecord> &record) {
                  events << QStringLiteral("doc ") + (record ? record->email() : QStringLiteral("none"));
              });
};

// One account goes through its whole life here, and each phase compares the complete list of
// events, so an extra, missing or swapped announcement fails.
TEST_F(AccountsTest, SignUpSignOutAndSignInAnnounceInOrder)
{
    AccountEvents seen;
    runPosted();
    EXPECT_EQ(seen.events, QStringList { "doc none" }) << "the first no-user report is held back";
    // The boundary of the hold-back: 999 ms leaves the single "doc none", and the next
    // millisecond, 1000 in all, lets "user none" through.
    m_clock->advance(999);
    EXPECT_EQ(seen.events.size(), 1);
    m_clock->advance(1);
    EXPECT_EQ(seen.events, (QStringList { "doc none", "user none" }));
    EXPECT_FALSE(Session::instance().loggedIn());
    EXPECT_EQ(Session::instance().uid(), "");
    EXPECT_FALSE(Session::instance().reference());

    // Emptied before each phase, so that the exact comparison below sees only what this phase
    // caused.
    seen.events.clear();
    FirebaseAuthManager manager = deviceManager();
    const auto created = await(manager.createAccountWithEmail(m_notice, "  " + kEmail + "\t", kPassword));
    ASSERT_TRUE(created.ok() && *created) << outcome(created).toStdString();
    const QString uid = *(*created)->uid();
    EXPECT_EQ((*created)->email(), kEmail) << "signed up with the trimmed address";
    runPosted();
    // The user is announced ahead of the document, and both come from one sign-up without any move
    // of the clock.
    EXPECT_EQ(seen.events, (QStringList { "user " + uid, "doc " + kEmail }));
    EXPECT_TRUE(Session::instance().loggedIn());
    EXPECT_EQ(Session::instance().uid(), uid);
    ASSERT_TRUE(Session::instance().reference());
    EXPECT_EQ(Session::instance().reference()->path(), "users/" + uid);

    seen.events.clear();
    QCoro::waitFor(manager.signOut());
    // Neither runPosted() nor a clock step comes between the sign-out and this check. The 1000 ms
    // wait at the start applies to the first no-user report and must not delay a real sign-out.
    EXPECT_EQ(seen.events, (QStringList { "user none", "doc none" })) << "a sign-out is announced at once";
    EXPECT_FALSE(Session::instance().loggedIn());
    EXPECT_FALSE(Session::instance().document());
    EXPECT_EQ(Session::instance().email(), "");

    seen.events.clear();
    const auto signedIn = await(manager.signInWithEmail(m_notice, " " + kEmail + " ", kPassword));
    EXPECT_EQ(outcome(signedIn), uid);
    runPosted();
    EXPECT_EQ(seen.events, (QStringList { "user " + uid, "doc " + kEmail }));
    // Holds for the whole test: no operation above may have shown the student a failure.
    EXPECT_EQ(shownText(), "");
}

TEST_F(AccountsTest, StoredSignInIsAnnouncedWithoutDelay)
{
    const QString uid = signUp().uid;
    // A new app on the same data folder has to find the account that the previous one stored
    // there. m_app is not set again, so the rest of the test goes through auth(), which asks for
    // the current instance.
    m_firebase.emplace(dataDir()); // the next start
    ASSERT_TRUE(auth().currentUser());

    // The clock stands still from here on. A stored account has to arrive through posted events
    // alone, without the wait that a no-user report gets.
    AccountEvents seen;
    runPosted();
    runPosted();
    EXPECT_TRUE(seen.events.contains("user " + uid));
    EXPECT_TRUE(Session::instance().loggedIn());
}

TEST_F(AccountsTest, FailedSignInsAreShown)
{
    // The account must exist for the first two cases: one gives it a wrong password, the other
    // tries to take its address again.
    signUp();
    QCoro::waitFor(deviceManager().signOut());
    struct Case {
        const char *name;
        bool create;
        QString email;
        QString password;
        QString shown;
    };
    // The three expected texts differ from each other. The shown text is not cleared between
    // cases, so a case that showed nothing would still hold the previous text and fail.
    const Case cases[] = {
        { "wrong password", false, kEmail, "wrong-pw",
            "Error: The supplied auth credential is incorrect, malformed or has expired" },
        { "address taken", true, kEmail, kPassword, "Error: The email is already in use by a different account" },
        { "other codes show the message", true, "new@example.com", "12345",
            "Error: Password should be at least 6 characters" },
    };
    FirebaseAuthManager manager = deviceManager();
    for (const Case &c : cases) {
        const auto result = await(c.create ? manager.createAccountWithEmail(m_notice, c.email, c.password)
                                           : manager.signInWithEmail(m_notice, c.email, c.password));
        // A failure that was shown comes back as a successful result without a user, hence "none"
        // and not "error ..."; the caller has nothing left to report.
        EXPECT_EQ(outcome(result), "none") << c.name;
        EXPECT_EQ(shownText(), c.shown) << c.name;
    }
}

TEST_F(AccountsTest, ErrorTextsByCode)
{
    // The message "x" must vanish where the code has a text of its own. Other codes show their
    // message, and with an empty message the code itself: "too-many-requests" with "" gives
    // "Error: too-many-requests".
    const struct {
        Error error;
        QString text;
    } cases[] = {
        { { "INVALID_LOGIN_CREDENTIALS", "x", {} },
            "Error: The supplied auth credential is incorrect, malformed or has expired" },
        { { "invalid-login-credentials", "x", {} },
            "Error: The supplied auth credential is incorrect, malformed or has expired" },
        { { "user-disabled", "The account is disabled.", {} }, "Error: The account is disabled." },
        { { "too-many-requests", "", {} }, "Error: too-many-requests" },
        // An unreachable, stalled or refused service in the student's words: the server, not
        // their internet, which works.
        { { "network-request-failed", "Connection refused", {} },
            "Can’t reach the server right now. Please try again." },
        { { "unavailable", "The emulator host is refused", {} },
            "Can’t reach the server right now. Please try again." },
        { { "deadline-exceeded", "No answer within 15000 ms.", {} },
            "Can’t reach the server right now. Please try again." },
    };
    for (const auto &c : cases)
        EXPECT_EQ(authErrorText(c.error), c.text) << c.error.code.toStdString();
}

TEST_F(AccountsTest, CurrentUserValuesPreferTheDocument)
{
    // Listening with an empty callback is enough to carry the account into the session. The
    // document stream is left out for now, so the first values can only come from the account.
    Subscription users
        = ivraAIFirebaseUserStream(firebase::FirebaseApp::instance(), Preferences::instance(), Session::instance())
              .listen({});
    const auto created = await(deviceManager().createAccountWithEmail(m_notice, kEmail, kPassword));
    ASSERT_TRUE(created.ok() && *created);
    const QString uid = *(*created)->uid();
    // The account reaches the user stream through the event loop.
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [] { return Session::instance().loggedIn(); }, 1000));
    EXPECT_EQ(Session::instance().email(), kEmail) << "no document read yet";
    EXPECT_EQ(Session::instance().displayName(), "");

    // The document gets an address other than the account's, so the checks below can tell which of
    // the two the session answers with.
    const Result<void> updated
        = await(UsersRecord::collection(firebase::Firestore::instance())
                    .doc(uid)
                    .update(ValueMap { { "email", "school@example.com" }, { "display_name", "Lina H." } }));
    ASSERT_TRUE(updated.ok());
    // Started only after the update, so the session had no document during the checks above and
    // the first record read already holds the new values.
    Subscription documents = authenticatedUserStream(firebase::FirebaseApp::instance(), Session::instance()).listen({});
    ASSERT_TRUE(ivra::test::runVirtual(
        *m_clock, [] { return Session::instance().document().has_value(); }, 1000));
    EXPECT_EQ(Session::instance().email(), "school@example.com");
    EXPECT_EQ(Session::instance().displayName(), "Lina H.");

    ASSERT_TRUE(await(UsersRecord::collection(firebase::Firestore::instance()).doc(uid).remove()).ok());
    runPosted();
    EXPECT_EQ(Session::instance().email(), "school@example.com") << "a document that cannot be read keeps the last one";
}

TEST_F(AccountsTest, DeleteReportsWhetherTheAccountWentAway)
{
    FirebaseAuthManager manager = deviceManager();
    const auto codeOf = [](const Result<void> &r) { return r ? QStringLiteral("ok") : r.error().code; };
    // Nobody has signed in yet, so there is no user to delete. This goes to the log and the
    // caller, while the student is shown nothing.
    EXPECT_EQ(codeOf(await(manager.deleteUser(Session::instance().user(), m_notice))), "no-current-user");
    EXPECT_TRUE(m_log.contains("Error: delete user attempted with no logged in user!"));
    EXPECT_EQ(shownText(), "");

    // Its events are not compared. It keeps the streams running, so that
    // Session::instance().user() follows the account through the rest of the test.
    AccountEvents seen;
    const QString uid = signUp().uid;
    runPosted();
    // One millisecond past the window for a recent sign-in, counted from the sign-up just above.
    m_clock->advance(firebase::Auth::kRecentLoginMs + 1);
    EXPECT_EQ(codeOf(await(manager.deleteUser(Session::instance().user(), m_notice))), "requires-recent-login");
    EXPECT_EQ(shownText(), "Too long since most recent sign in. Sign in again before deleting your account.");
    EXPECT_TRUE(auth().currentUser()) << "the account stays";

    // Signing in again starts a new recent window, and the clock is not moved afterwards, so the
    // same deletion now succeeds.
    QCoro::waitFor(manager.signOut());
    ASSERT_EQ(outcome(await(manager.signInWithEmail(m_notice, kEmail, kPassword))), uid);
    EXPECT_EQ(codeOf(await(manager.deleteUser(Session::instance().user(), m_notice))), "ok");
    EXPECT_FALSE(auth().currentUser());
    // The right password no longer works, which shows that the account itself is gone and that
    // this was more than a sign-out.
    EXPECT_EQ(outcome(await(manager.signInWithEmail(m_notice, kEmail, kPassword))), "none");
}

TEST_F(AccountsTest, IdTokensFollowTheAccountAndAreNeverLogged)
{
    // An empty entry stands for signed out, so the list tells a missing token from an empty one.
    std::vector<std::optional<QString>> tokens;
    Subscription sub
        = jwtTokenStream(auth()).listen([&](const std::optional<QString> &token) { tokens.push_back(token); });
    signUp();
    runPosted();
    ASSERT_FALSE(tokens.empty());
    ASSERT_TRUE(tokens.back());
    EXPECT_EQ(*tokens.back(), *await(auth().getIdToken()));
    // Copied before the sign-out, because the last entry is empty afterwards and the log has to be
    // searched for the real token.
    const QString token = *tokens.back();

    ASSERT_TRUE(await(auth().signOut()).ok());
    runPosted();
    EXPECT_FALSE(tokens.back());
    EXPECT_FALSE(m_log.lines().join(u'\n').contains(token));
}

TEST_F(AccountsTest, VerifiedEmailChangeReachesTheDocument)
{
    const auto created = await(deviceManager().createAccountWithEmail(m_notice, kEmail, kPassword));
    ASSERT_TRUE(created.ok() && *created);
    const QString uid = *(*created)->uid();
    // The pending change is stored per account: the uid is part of the key.
    const QString key = QString::fromLatin1(kPendingEmailChangePrefix) + uid;
    const auto document = [&] {
        return await(UsersRecord::collection(firebase::Firestore::instance()).doc(uid).get())->data.value("email");
    };
    struct Case {
        const char *name;
        bool verified;
        QString record;
        // Whether the pending record is still stored after the sync; it is dropped once the change
        // has reached the document.
        bool kept;
        QString documentEmail;
    };
    const Case cases[] = {
        { "not verified yet", false, R"({"email":"LINA@example.com"})", true, kEmail },
        { "another address", true, R"({"email":"other@example.com"})", true, kEmail },
        { "verified, any case", true, R"({"email":"LINA@example.com"})", false, "LINA@example.com" },
    };
    for (const Case &c : cases) {
        // The flag is set on the stored account; the reload follows so that the user handed to the
        // sync carries it.
        ASSERT_TRUE(auth().setEmailVerified(uid, c.verified).ok());
        ASSERT_TRUE(await(auth().reload()).ok());
        // Written anew for each case, so none depends on what the previous sync kept or removed.
        Preferences::instance().setString(key, c.record);
        QCoro::waitFor(syncPendingEmailChange(
            IvraAIFirebaseUser::fromFirebaseUser(auth().currentUser(), &auth()), m_app, &Preferences::instance()));
        EXPECT_EQ(Preferences::instance().contains(key), c.kept) << c.name;
        EXPECT_EQ(document(), Value(c.documentEmail)) << c.name;
    }
}

} // namespace
} // namespace ivra::backend::test
