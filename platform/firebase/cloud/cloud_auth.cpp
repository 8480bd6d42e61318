/*
 * Signs users in against a remote accounts service, keeps tokens and profile in memory and in a
 * session file, and hands out ID tokens, renewing them shortly before they expire. The sign-in
 * methods go through signInWith, which replaces the current user only after two calls have
 * succeeded; operations on the signed-in account get their token from getIdToken. The object may
 * be destroyed or the user may change during a co_await, so coroutines that use members afterwards
 * check a QPointer, and those that change the sign-in state also compare m_generation with the
 * value read before the call.
 */
#include "cloud_auth.h"

#include <firebase/private_file.h>
#include <firebase/service_bounds.h>

#include <core/clock.h>

#include <QPointer>
#include <QUrl>
#include <firebase/firebase_log.h>

namespace ivra::firebase {

namespace {

// Also the answer when another sign-in took the place of the first, since both cases show only as
// a changed m_generation.
Error signedOutMeanwhile()
{
    return authError("no-current-user", "The user signed out before the operation finished.");
}

// Answers that mean the sign-in itself is over, not only this request.
bool endsTheSignIn(const Error &error)
{
    return error.code == u"user-token-expired" || error.code == u"invalid-user-token"
        || error.code == codes::kUserNotFound || error.code == u"user-disabled";
}

// Built outside the coroutines: GCC 12 miscompiles braced lists inside one.
Value emailPasswordBody(const QString &email, const QString &password)
{
    return ValueMap { { "email", email }, { "password", password }, { "returnSecureToken", true } };
}

// postBody is a form-encoded string inside the JSON, so its values are percent-encoded: a raw "&"
// or "+" in a token would split or alter the form. Empty tokens are left out rather than sent as
// blank fields.
Value idpBody(const AuthCredential &credential)
{
    QString postBody
        = QStringLiteral("providerId=") + QString::fromLatin1(QUrl::toPercentEncoding(credential.providerId));
    if (!credential.idToken.isEmpty())
        postBody += QStringLiteral("&id_token=") + QString::fromLatin1(QUrl::toPercentEncoding(credential.idToken));
    if (!credential.accessToken.isEmpty())
        postBody
            += QStringLiteral("&access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(credential.accessToken));
    return ValueMap { { "postBody", postBody }, { "requestUri", QStringLiteral("http://localhost") },
        { "returnIdpCredential", true }, { "returnSecureToken", true } };
}

Value idTokenBody(const QString &idToken)
{
    return ValueMap { { "idToken", idToken } };
}

Value passwordResetBody(const QString &email)
{
    return ValueMap { { "requestType", QStringLiteral("PASSWORD_RESET") }, { "email", email } };
}

Value changeEmailBody(const QString &idToken, const QString &newEmail)
{
    return ValueMap { { "requestType", QStringLiteral("VERIFY_AND_CHANGE_EMAIL") }, { "idToken", idToken },
        { "newEmail", newEmail } };
}

// Asks for new tokens along with the change; storeDisplayName takes them over when the reply has
// them.
Value displayNameBody(const QString &idToken, const QString &displayName)
{
    return ValueMap { { "idToken", idToken }, { "displayName", displayName }, { "returnSecureToken", true } };
}

// A token lives an hour; an unreadable lifetime counts as that, and none as more than a day.
constexpr qint64 kTokenLifeSeconds = 60 * 60;
constexpr qint64 kMaxTokenLifeSeconds = 24 * 60 * 60;

// Times kept in the session file, held to what the service could have sent.
qint64 keptMicros(const Value &value)
{
    // The fallback 0 suits expiresAtMicros too: a token that expires at 0 is never fresh, so
    // getIdToken renews it.
    return boundedWholeNumber(value, kMinServiceMicros, kMaxServiceMicros, 0);
}

} // namespace

CloudAuth::CloudAuth(const QString &projectDir, IdentityToolkit toolkit, QObject *parent)
    : Auth(parent)
    , m_projectDir(projectDir)
    , m_toolkit(std::move(toolkit))
{
    // A restored user is not announced, as nobody can be listening to an object still under
    // construction.
    restoreSession();
}

QString CloudAuth::sessionPath() const
{
    return m_projectDir + QStringLiteral("/cloud_session");
}

// ---- the kept sign-in -----------------------------------------------------------------------

void CloudAuth::restoreSession()
{
    const auto stored = readPrivateFile(sessionPath());
    if (!stored)
        return;
    const std::optional<Value> session = Value::parseJson(*stored);
    // The uid and the refresh token are what a sign-in cannot do without; a missing ID token or
    // expiry only costs one refresh. A file without these two is removed, so the next start does
    // not meet it again.
    if (!session || (*session)["uid"].toString().isEmpty() || (*session)["refreshToken"].toString().isEmpty()) {
        removePrivateFile(sessionPath());
        return;
    }
    const Value &s = *session;
    m_currentUser
        = User { s["uid"].toString(), s["email"].toString(), s["displayName"].toString(), s["emailVerified"].toBool(),
              Timestamp { keptMicros(s["createdMicros"]) }, Timestamp { keptMicros(s["lastSignInMicros"]) } };
    m_tokens = Tokens { s["idToken"].toString(), s["refreshToken"].toString(), keptMicros(s["expiresAtMicros"]) };
    m_signedInAtMicros = keptMicros(s["signedInAtMicros"]);
}

// Reads through m_currentUser, so a user must be set. The keys have to stay the same as those
// restoreSession looks up.
Result<void> CloudAuth::saveSession() const
{
    const Value session = ValueMap { { "uid", m_currentUser->uid }, { "email", m_currentUser->email },
        { "displayName", m_currentUser->displayName }, { "emailVerified", m_currentUser->emailVerified },
        { "createdMicros", m_currentUser->creationTime.micros },
        { "lastSignInMicros", m_currentUser->lastSignInTime.micros }, { "refreshToken", m_tokens.refreshToken },
        { "idToken", m_tokens.idToken }, { "expiresAtMicros", m_tokens.expiresAtMicros },
        { "signedInAtMicros", m_signedInAtMicros } };
    return writePrivateFile(sessionPath(), session.toJsonText().toUtf8());
}

// Forgets the sign-in without telling anyone: callers announce afterwards, when listeners already
// find no user. The step of m_generation makes calls still on their way drop their answers.
void CloudAuth::clearSignIn()
{
    removePrivateFile(sessionPath());
    m_currentUser.reset();
    m_tokens = {};
    m_signedInAtMicros = 0;
    ++m_generation;
}

// Each member is looked up in both spellings, because the accounts calls answer in camel case and
// the token refresh in snake case. Both tokens must be present, or the reply counts as having
// none.
std::optional<CloudAuth::Tokens> CloudAuth::tokensIn(const Value &reply)
{
    const QString idToken = reply["idToken"].toString(reply["id_token"].toString());
    const QString refreshToken = reply["refreshToken"].toString(reply["refresh_token"].toString());
    if (idToken.isEmpty() || refreshToken.isEmpty())
        return std::nullopt;
    const Value expiresIn = reply["expiresIn"].isNull() ? reply["expires_in"] : reply["expiresIn"];
    const qint64 seconds = boundedWholeNumber(expiresIn, 0, kMaxTokenLifeSeconds, kTokenLifeSeconds);
    // The lifetime becomes a point in time on the local clock: 3600 seconds gives now plus
    // 3,600,000,000 microseconds.
    return Tokens { idToken, refreshToken, clock().nowMicros() + seconds * kMicrosPerSecond };
}

User CloudAuth::userIn(const Value &lookup)
{
    const Value users = lookup["users"];
    // A reply without accounts gives a user with an empty uid, which signInWith refuses and reload
    // takes for another account.
    const Value account = users.toList().empty() ? Value() : users.toList().front();
    return User { account["localId"].toString(), account["email"].toString(), account["displayName"].toString(),
        account["emailVerified"].toBool(), boundedMillisTime(account["createdAt"]),
        boundedMillisTime(account["lastLoginAt"]) };
}

// The first call trades the body for tokens, the second fetches the profile with them. Nothing is
// stored until both have succeeded, so a failed attempt leaves an earlier user signed in.
QCoro::Task<Result<User>> CloudAuth::signInWith(QString method, Value body)
{
    QPointer self(this);
    // A sign-out (or another sign-in) while this one is on its way wins over it.
    const quint64 generation = m_generation;
    const Result<Value> reply = co_await m_toolkit.call(method, std::move(body));
    if (!self)
        co_return serviceGoneError();
    if (!reply)
        co_return reply.error();
    const std::optional<Tokens> tokens = tokensIn(*reply);
    if (!tokens)
        co_return authError("internal-error", "The accounts service answered a sign-in without tokens.");
    // The profile (creation time included) comes from the account itself.
    const Result<Value> lookup = co_await m_toolkit.call(QStringLiteral("lookup"), idTokenBody(tokens->idToken));
    if (!self)
        co_return serviceGoneError();
    if (!lookup)
        co_return lookup.error();
    // Tested after the last wait, so nothing can come between this check and the assignments
    // below.
    if (generation != m_generation)
        co_return signedOutMeanwhile();
    User user = userIn(*lookup);
    if (user.uid.isEmpty())
        co_return authError("internal-error", "The accounts service did not describe the signed-in account.");
    // Of two sign-ins under way together, the first to get here wins: both started at, say, 4,
    // this one makes it 5, and the other finds 5 instead of 4 and returns an error.
    ++m_generation;
    m_currentUser = user;
    m_tokens = *tokens;
    m_signedInAtMicros = clock().nowMicros();
    // A failed save does not fail the sign-in: the user stays signed in for this run, and only the
    // next start lacks it.
    if (auto saved = saveSession(); !saved)
        log(lcFirebase(), QStringLiteral("The sign-in could not be kept for the next start: ") + saved.error().message);
    announce(true, true, true);
    co_return user;
}

// ---- e-mail and password --------------------------------------------------------------------

QCoro::Task<Result<User>> CloudAuth::createUserWithEmailAndPassword(QString email, QString password)
{
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    // Refused before a call is made. size() counts UTF-16 units, so a character outside the basic
    // plane counts as two.
    if (password.size() < kMinPasswordLength)
        co_return weakPasswordError();
    co_return co_await signInWith(QStringLiteral("signUp"), emailPasswordBody(email, password));
}

QCoro::Task<Result<User>> CloudAuth::signInWithEmailAndPassword(QString email, QString password)
{
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    co_return co_await signInWith(QStringLiteral("signInWithPassword"), emailPasswordBody(email, password));
}

QCoro::Task<Result<User>> CloudAuth::signInWithCredential(AuthCredential credential)
{
    if (credential.providerId != u"google.com")
        co_return providerNotAvailableError(credential.providerId);
    co_return co_await signInWith(QStringLiteral("signInWithIdp"), idpBody(credential));
}

QCoro::Task<Result<void>> CloudAuth::signOut()
{
    // The refresh token is simply forgotten, as the platform's own clients do. A sign-in still
    // on its way is dropped too.
    if (m_currentUser) {
        clearSignIn();
        announce(true, true, true);
    } else {
        // There is no user to clear or announce, but a signInWith still waiting must find the
        // number changed.
        ++m_generation;
    }
    co_return Result<void>();
}

QCoro::Task<Result<void>> CloudAuth::sendPasswordResetEmail(QString email)
{
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    // No member is used after this wait, so no QPointer is needed here.
    const Result<Value> sent
        = co_await m_toolkit.call(QStringLiteral("sendOobCode"), passwordResetBody(email), languageCode());
    if (!sent)
        co_return sent.error();
    co_return Result<void>();
}

// ---- the signed-in user ---------------------------------------------------------------------

QCoro::Task<Result<QString>> CloudAuth::getIdToken(bool forceRefresh)
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    // The expiry is in microseconds and the margin in milliseconds, hence the factor.
    const bool fresh = clock().nowMicros() < m_tokens.expiresAtMicros - kIdTokenRefreshMarginMs * kMicrosPerMs;
    if (fresh && !forceRefresh && !m_tokens.idToken.isEmpty())
        co_return Result<QString>(QString(m_tokens.idToken)); // a copy: GCC 12 moves from a member named here
    // A forced refresh joins the running one as well; nextEvent gives whichever value or error
    // refreshIdToken sends through m_refreshed.
    if (m_refreshing)
        co_return co_await nextEvent(m_refreshed.stream());
    co_return co_await refreshIdToken();
}

QCoro::Task<Result<QString>> CloudAuth::refreshIdToken()
{
    QPointer self(this);
    const quint64 generation = m_generation;
    // Set before the wait, so getIdToken calls made during it join this refresh instead of sending
    // their own.
    m_refreshing = true;
    const Result<Value> reply = co_await m_toolkit.refresh(m_tokens.refreshToken);
    if (!self)
        co_return serviceGoneError();
    // Cleared before anyone is told, so a listener that asks for a token again is not left waiting
    // for an event that has already gone by.
    m_refreshing = false;
    // Stays the outcome when the generation has changed; the other branches replace it.
    Result<QString> outcome = signedOutMeanwhile();
    if (generation != m_generation) {
        // Someone signed out or in meanwhile; this answer belongs to nobody now.
    } else if (!reply) {
        outcome = reply.error();
        // Other errors leave the user and the refresh token in place, so a later call can try
        // again.
        if (endsTheSignIn(reply.error()))
            endSignIn(reply.error());
    } else if (const std::optional<Tokens> tokens = tokensIn(*reply)) {
        m_tokens = *tokens;
        if (auto saved = saveSession(); !saved)
            log(lcFirebase(), QStringLiteral("The refreshed sign-in could not be kept: ") + saved.error().message);
        // The first flag is false because the same user stays signed in; a sign-in or sign-out
        // passes true for all three.
        announce(false, true, true);
        outcome = QString(m_tokens.idToken);
    } else {
        outcome = authError("internal-error", "The token service answered without a token.");
    }
    // Every branch above ends here, so the callers waiting in getIdToken hear the same outcome as
    // the one that started the refresh.
    if (outcome)
        m_refreshed.add(*outcome);
    else
        m_refreshed.addError(outcome.error());
    co_return outcome;
}

QCoro::Task<Result<void>> CloudAuth::storeDisplayName(QString displayName)
{
    QPointer self(this);
    const Result<QString> token = co_await getIdToken();
    if (!self)
        co_return serviceGoneError();
    if (!token)
        co_return token.error();
    // Read once the token is in hand, so it covers the update call alone; getIdToken watches over
    // its own refresh.
    const quint64 generation = m_generation;
    const Result<Value> reply = co_await m_toolkit.call(QStringLiteral("update"), displayNameBody(*token, displayName));
    if (!self)
        co_return serviceGoneError();
    if (!reply)
        co_return reply.error();
    if (generation != m_generation)
        co_return signedOutMeanwhile();
    // Tokens are optional in this reply: without them the ones already held stay in use.
    if (const std::optional<Tokens> tokens = tokensIn(*reply))
        m_tokens = *tokens;
    co_return Result<void>();
}

// m_currentUser must hold the new profile before this runs, since saveSession writes from it.
void CloudAuth::profileChanged()
{
    if (auto saved = saveSession(); !saved)
        log(lcFirebase(),
            QStringLiteral("The new profile could not be kept for the next start: ") + saved.error().message);
}

// Clears first and signals afterwards, so listeners to either signal find no user; signInEnded
// comes last and carries the reason.
void CloudAuth::endSignIn(const Error &reason)
{
    log(lcFirebase(), QStringLiteral("The sign-in ended: ") + reason.message);
    clearSignIn();
    announce(true, true, true);
    Q_EMIT signInEnded(reason);
}

// Only asks the service to send a message: the address in m_currentUser stays as it is, and a
// later reload brings in a changed one.
QCoro::Task<Result<void>> CloudAuth::verifyBeforeUpdateEmail(QString newEmail)
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    if (!isWellFormedEmail(newEmail))
        co_return invalidEmailError();
    QPointer self(this);
    const Result<QString> token = co_await getIdToken();
    if (!self)
        co_return serviceGoneError();
    if (!token)
        co_return token.error();
    const Result<Value> sent
        = co_await m_toolkit.call(QStringLiteral("sendOobCode"), changeEmailBody(*token, newEmail), languageCode());
    if (!sent)
        co_return sent.error();
    co_return Result<void>();
}

QCoro::Task<Result<void>> CloudAuth::reload()
{
    QPointer self(this);
    const Result<QString> token = co_await getIdToken();
    if (!self)
        co_return serviceGoneError();
    if (!token)
        co_return token.error();
    const quint64 generation = m_generation;
    const Result<Value> lookup = co_await m_toolkit.call(QStringLiteral("lookup"), idTokenBody(*token));
    if (!self)
        co_return serviceGoneError();
    // Comes before the error check on purpose: an error such as "user-disabled" that answers for
    // an earlier sign-in must not end the present one through endSignIn.
    if (generation != m_generation)
        co_return signedOutMeanwhile();
    if (!lookup) {
        if (endsTheSignIn(lookup.error()))
            endSignIn(lookup.error());
        co_return lookup.error();
    }
    User fresh = userIn(*lookup);
    if (fresh.uid != m_currentUser->uid)
        co_return authError("internal-error", "The accounts service described another account.");
    // An unchanged profile causes neither a file write nor an announcement. For a changed one the
    // assignment comes first, as both steps after it work from m_currentUser.
    if (fresh != *m_currentUser) {
        m_currentUser = fresh;
        profileChanged();
        announce(false, false, true);
    }
    co_return Result<void>();
}

QCoro::Task<Result<void>> CloudAuth::removeAccount()
{
    QPointer self(this);
    const Result<QString> token = co_await getIdToken();
    if (!self)
        co_return serviceGoneError();
    if (!token)
        co_return token.error();
    const quint64 generation = m_generation;
    const Result<Value> deleted = co_await m_toolkit.call(QStringLiteral("delete"), idTokenBody(*token));
    if (!self)
        co_return serviceGoneError();
    if (!deleted)
        co_return deleted.error();
    // The account is deleted on the service either way, so the call succeeds; but if someone else
    // signed in meanwhile, their sign-in must not be cleared.
    if (generation == m_generation) {
        clearSignIn();
        announce(true, true, true);
    }
    co_return Result<void>();
}

} // namespace ivra::firebase
