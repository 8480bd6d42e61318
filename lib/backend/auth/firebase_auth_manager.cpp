#include "firebase_auth_manager.h"

#include "account_deletion.h"
#include "auth_error_text.h"
#include "auth_util.h"
#include "ivra_ai_firebase_user.h"
#include "owed_deletion.h"
#include "sign_in_nonce.h"

#include <backend/queries.h>

#include <firebase/auth.h>

#include <QStringList>
#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

constexpr auto kAppleProviderId = "apple.com";

// What a provider step ended with, before the steps every sign-in shares.
struct StepOutcome {
    std::optional<firebase::User> user; // absent: nothing to sign in, or a failure below
    std::optional<Error> authError; // shown to the student
    std::optional<Error> otherError; // handed to the caller
};

StepOutcome fromAuth(const Result<firebase::User> &result)
{
    return result ? StepOutcome { *result, {}, {} } : StepOutcome { {}, result.error(), {} };
}

// A provider that cannot run on this device is reported like a refused sign-in; anything else
// (a closed dialog) is the caller's to handle.
StepOutcome fromProvider(const Error &error)
{
    return error.code == codes::kOperationNotAllowed ? StepOutcome { {}, error, {} } : StepOutcome { {}, {}, error };
}

// Built outside the coroutine: GCC 12 miscompiles braced lists inside one.
QList<AppleIdAuthorizationScope> appleScopes()
{
    return { AppleIdAuthorizationScope::email, AppleIdAuthorizationScope::fullName };
}

// What every account operation runs with: the app, how a failure is shown, and the clock a new
// user document is dated by.
struct AuthCall {
    AppHandle app;
    AuthNotice notice;
    const Clock *clock;
};

QCoro::Task<Result<BaseAuthUserPtr>> signInOrCreateAccount(AuthCall call, StepOutcome outcome, bool createdNow = false)
{
    if (outcome.authError) {
        if (call.notice)
            call.notice(authErrorText(*outcome.authError));
        co_return BaseAuthUserPtr();
    }
    if (outcome.otherError)
        co_return *outcome.otherError;
    if (!outcome.user)
        co_return BaseAuthUserPtr();
    // An account whose deletion is owed here is not signed in to: its sign-in finishes it.
    if (call.app && OwedDeletions::of(*call.app).find(outcome.user->uid)) {
        const Result<void> finished = co_await carryOnDeletion(call.app, outcome.user->uid);
        if (call.notice)
            call.notice(finished ? finishedDeletionText() : unfinishedDeletionText());
        co_return BaseAuthUserPtr();
    }
    const Result<UsersRecord> document = co_await maybeCreateUser(call.app, call.clock, *outcome.user, createdNow);
    if (!document)
        co_return document.error();
    if (!call.app)
        co_return appClosed();
    co_return BaseAuthUserPtr(IvraAIFirebaseUser::fromUserCredential(*outcome.user, &call.app->auth()));
}

QCoro::Task<Result<BaseAuthUserPtr>> googleSignIn(AuthCall call, std::shared_ptr<GoogleSignInProvider> google)
{
    // A Google session left from before would skip the account choice; its failure is harmless.
    [[maybe_unused]] const Result<void> signedOut = co_await google->signOut();
    const auto authentication = co_await google->signIn();
    if (!authentication)
        co_return co_await signInOrCreateAccount(call, fromProvider(authentication.error()));
    if (!*authentication)
        co_return BaseAuthUserPtr();
    if (!call.app)
        co_return appClosed();
    const auto user = co_await call.app->auth().signInWithCredential(
        firebase::AuthCredential::google((*authentication)->idToken, (*authentication)->accessToken));
    co_return co_await signInOrCreateAccount(call, fromAuth(user));
}

QCoro::Task<Result<BaseAuthUserPtr>> appleSignIn(AuthCall call, std::shared_ptr<AppleSignInProvider> apple)
{
    const QString rawNonce = generateNonce();
    const QList<AppleIdAuthorizationScope> scopes = appleScopes();
    const auto credential = co_await apple->getCredential(scopes, sha256ofString(rawNonce));
    if (!credential)
        co_return co_await signInOrCreateAccount(call, fromProvider(credential.error()));
    if (!call.app)
        co_return appClosed();

    QPointer<firebase::Auth> auth = &call.app->auth();
    Result<firebase::User> user = co_await auth->signInWithCredential(firebase::AuthCredential::oauth(
        QString::fromLatin1(kAppleProviderId), credential->identityToken, rawNonce, credential->authorizationCode));
    const QString displayName = appleDisplayName(*credential);
    if (user && !displayName.isEmpty()) {
        // Not a conditional around the co_await: GCC 12 destroys its temporaries twice.
        Result<void> named = appClosed();
        if (auth)
            named = co_await auth->updateDisplayName(displayName);
        if (named)
            user->displayName = displayName;
        else
            user = named.error();
    }
    co_return co_await signInOrCreateAccount(call, fromAuth(user));
}

QCoro::Task<Result<BaseAuthUserPtr>> emailSignIn(AuthCall call, QString email, QString password)
{
    if (!call.app)
        co_return appClosed();
    const auto user = co_await call.app->auth().signInWithEmailAndPassword(email.trimmed(), password);
    co_return co_await signInOrCreateAccount(call, fromAuth(user));
}

QCoro::Task<Result<BaseAuthUserPtr>> emailAccountCreation(AuthCall call, QString email, QString password)
{
    if (!call.app)
        co_return appClosed();
    const auto user = co_await call.app->auth().createUserWithEmailAndPassword(email.trimmed(), password);
    co_return co_await signInOrCreateAccount(call, fromAuth(user), true);
}

QCoro::Task<> appSignOut(AppHandle app)
{
    if (!app)
        co_return;
    [[maybe_unused]] const Result<void> signedOut = co_await app->auth().signOut();
}

} // namespace

FirebaseAuthManager::FirebaseAuthManager(firebase::FirebaseApp &app, std::shared_ptr<GoogleSignInProvider> google,
    std::shared_ptr<AppleSignInProvider> apple, const Clock &clock)
    : m_app(&app)
    , m_google(std::move(google))
    , m_apple(std::move(apple))
    , m_clock(&clock)
{
}

// Each call gets what it needs by value, so it never reaches back into this manager.

QCoro::Task<Result<BaseAuthUserPtr>> FirebaseAuthManager::signInWithEmail(
    AuthNotice notice, QString email, QString password)
{
    return emailSignIn({ m_app, std::move(notice), m_clock }, std::move(email), std::move(password));
}

QCoro::Task<Result<BaseAuthUserPtr>> FirebaseAuthManager::createAccountWithEmail(
    AuthNotice notice, QString email, QString password)
{
    return emailAccountCreation({ m_app, std::move(notice), m_clock }, std::move(email), std::move(password));
}

QCoro::Task<Result<BaseAuthUserPtr>> FirebaseAuthManager::signInWithGoogle(AuthNotice notice)
{
    return googleSignIn({ m_app, std::move(notice), m_clock }, m_google);
}

QCoro::Task<Result<BaseAuthUserPtr>> FirebaseAuthManager::signInWithApple(AuthNotice notice)
{
    return appleSignIn({ m_app, std::move(notice), m_clock }, m_apple);
}

QCoro::Task<> FirebaseAuthManager::signOut()
{
    return appSignOut(m_app);
}

QCoro::Task<Result<void>> FirebaseAuthManager::deleteUser(
    BaseAuthUserPtr user, AuthNotice notice, EraseLocalTraces eraseLocalTraces)
{
    if (!user || !user->loggedIn() || !user->uid()) {
        log(lcBackend(), QStringLiteral("Error: delete user attempted with no logged in user!"));
        co_return Error { codes::kNoCurrentUser, QStringLiteral("Nobody is signed in."), {} };
    }
    const AppHandle app = m_app;
    const QString uid = *user->uid();
    // Owed before anything goes, so that a kill or a failure from here on is carried on later
    // instead of leaving the account as if nothing had been asked.
    Result<void> begun = app ? app->auth().checkRecentLogin() : Result<void>(appClosed());
    if (begun && app)
        begun = OwedDeletions::of(*app).owe(uid);
    if (!begun) {
        if (notice)
            notice(begun.error().code == codes::kRequiresRecentLogin
                    ? QStringLiteral("Too long since most recent sign in. Sign in again before deleting your account.")
                    : authErrorText(begun.error()));
        co_return begun;
    }
    // What this computer holds of the student needs no service: it goes first.
    if (eraseLocalTraces)
        co_await eraseLocalTraces(uid);
    const Result<void> deleted = co_await carryOnDeletion(app, uid);
    if (!deleted && notice)
        notice(unfinishedDeletionText());
    co_return deleted;
}

QString appleDisplayName(const AppleIdCredential &credential)
{
    QStringList names;
    for (const auto &name : { credential.givenName, credential.familyName })
        if (name && !name->isEmpty())
            names << *name;
    return names.join(u' ');
}

} // namespace ivra::backend
