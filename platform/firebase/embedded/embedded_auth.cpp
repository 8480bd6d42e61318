/*
 * Signs users in against the accounts database of a project folder and keeps one current user with
 * a session and an ID token. Account creation and password sign-in check their input, hash on a
 * worker thread, then meet in completeSignIn, which stores the session, sets the shared sign-in
 * members and mints the token. At construction restoreSession rebuilds the same members from the
 * session file. clearSignIn undoes them for sign-out, account removal and a reload that finds the
 * account gone or disabled. The result of opening the database is kept, and calls that check it
 * return its error instead of touching the store.
 */
#include "embedded_auth.h"

#include <firebase/private_file.h>

#include <core/clock.h>

#include <QCryptographicHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <firebase/firebase_log.h>
#include <qcoro/qcorofuture.h>

namespace ivra::firebase {

namespace {

constexpr int kUidLength = 28;
// 32 random bytes are 256 bits, or 44 characters once written as base64 in the session file.
constexpr int kSessionSecretBytes = 32;
// Only e-mail and password accounts exist here.
const QString kPasswordProvider = QStringLiteral("password");

// Shared by three outcomes of a password sign-in: no such address, a wrong password, and an
// account gone by the time the hash was checked.
Error invalidCredential()
{
    return authError("invalid-credential", "The supplied auth credential is incorrect, malformed or has expired.");
}

// Unsalted, so the same secret gives the same hash each time and the hash can serve as the lookup
// key of the session row.
QByteArray secretHash(const QByteArray &secret)
{
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
}

User userFrom(const AccountRecord &record)
{
    return User { record.uid, record.email, record.displayName, record.emailVerified,
        Timestamp { record.createdMicros }, Timestamp { record.lastSignInMicros } };
}

} // namespace

// m_openResult is initialised by a call on m_store, so m_store must stay declared before it in the
// class. A failed open does not stop construction: it is logged, and the object starts with nobody
// signed in.
EmbeddedAuth::EmbeddedAuth(const QString &projectDir, const QString &projectId, QObject *parent)
    : Auth(parent)
    , m_projectDir(projectDir)
    , m_store(AccountStore::pathIn(projectDir))
    , m_openResult(m_store.open())
    , m_signer(projectDir, projectId)
{
    if (!m_openResult)
        log(lcFirebase(), QStringLiteral("Accounts database could not be opened: ") + m_openResult.error().message);
    else
        restoreSession();
}

EmbeddedAuth::~EmbeddedAuth() = default;

QString EmbeddedAuth::sessionPath() const
{
    return m_projectDir + QStringLiteral("/auth_session");
}

// ---- sessions -------------------------------------------------------------------------------

void EmbeddedAuth::restoreSession()
{
    // Nothing to read means no session to restore, which is a normal start and is not logged.
    const auto stored = readPrivateFile(sessionPath());
    if (!stored)
        return;
    // Text that does not parse leaves uid and secret empty, and the check below then rejects the
    // session.
    const std::optional<Value> session = Value::parseJson(*stored);
    const QString uid = session ? (*session)["uid"].toString() : QString();
    const QByteArray secret
        = session ? QByteArray::fromBase64((*session)["secret"].toString().toLatin1()) : QByteArray();
    const QByteArray hash = secretHash(secret);
    const auto sessionUid = m_store.sessionUid(hash);
    const auto record = m_store.findByUid(uid);
    // The session row must name the same uid as the file. An unknown hash gives an empty optional,
    // which compares unequal to any uid, so it is rejected here too.
    if (uid.isEmpty() || secret.isEmpty() || !sessionUid || *sessionUid != uid || !record || !*record
        || (*record)->disabled) {
        // A row can exist although the session is refused, for example when the account is
        // disabled; it goes together with the file.
        if (sessionUid && *sessionUid)
            (void)m_store.removeSession(hash);
        removePrivateFile(sessionPath());
        return;
    }
    m_currentUser = userFrom(**record);
    m_sessionSecretHash = hash;
    m_signedInAtMicros = (*record)->lastSignInMicros;
    // A failure here keeps the user signed in. The expiry is still 0, so the next getIdToken call
    // tries to mint again. Nothing is announced, since this runs inside the constructor.
    if (auto minted = mintIdToken(); !minted)
        log(lcFirebase(), QStringLiteral("ID token could not be made: ") + minted.error().message);
}

// Common end of account creation and password sign-in. The steps that can fail in the store or on
// disk come first, so an error there leaves the members of the previous sign-in as they were.
Result<User> EmbeddedAuth::completeSignIn(const AccountRecord &record)
{
    const qint64 now = clock().nowMicros();
    if (auto r = m_store.setLastSignIn(record.uid, now); !r)
        return r.error();
    const QByteArray secret = secureRandomBytes(kSessionSecretBytes);
    const QByteArray hash = secretHash(secret);
    // The row is added before the file is written, so a session file never names a secret that the
    // store has not yet seen.
    if (auto r = m_store.addSession(hash, record.uid, now); !r)
        return r.error();
    const Value session = ValueMap { { "uid", record.uid }, { "secret", QString::fromLatin1(secret.toBase64()) } };
    // Without its file the new session could not be restored, so its row is taken back.
    if (auto r = writePrivateFile(sessionPath(), session.toJsonText().toUtf8()); !r) {
        (void)m_store.removeSession(hash);
        return r.error();
    }
    // The previous session ends only now, when its file has been replaced by the new one. Its hash
    // must be used before the member is overwritten below.
    if (!m_sessionSecretHash.isEmpty())
        (void)m_store.removeSession(m_sessionSecretHash);
    m_sessionSecretHash = hash;
    m_signedInAtMicros = now;
    User user = userFrom(record);
    // The record was read or built before the new time was stored, so its own value is out of
    // date.
    user.lastSignInTime = Timestamp { now };
    m_currentUser = user;
    // The members are already set because minting reads them; on failure clearSignIn takes the new
    // sign-in back, row and file included.
    if (auto minted = mintIdToken(); !minted) {
        clearSignIn();
        return minted.error();
    }
    announce(true, true, true);
    return user;
}

// Needs m_currentUser and m_signedInAtMicros to be set. On failure the earlier token and its
// expiry stay in place.
Result<void> EmbeddedAuth::mintIdToken()
{
    // Whole seconds, as the token states them: the token lives exactly as long as it says.
    const qint64 issuedAt = clock().nowMicros() / kMicrosPerSecond;
    // At 1000.7 s the token is issued at 1000 and expires at 4600, as the lifetime is 3600 s. The
    // expiry member is derived from the same whole second, not from the exact time.
    const qint64 expiresAt = issuedAt + kIdTokenLifetimeMs / 1000;
    const IdTokenClaims claims { m_currentUser->uid, m_currentUser->email, m_currentUser->emailVerified,
        kPasswordProvider, m_signedInAtMicros / kMicrosPerSecond, issuedAt, expiresAt };
    auto token = m_signer.mint(claims);
    if (!token)
        return token.error();
    m_idToken = *token;
    m_idTokenExpiryMicros = expiresAt * kMicrosPerSecond;
    return {};
}

// Store and file results are ignored so that the members are cleared in any case. It tells no
// listeners; signOut, reload and removeAccount announce after calling it.
void EmbeddedAuth::clearSignIn()
{
    if (!m_sessionSecretHash.isEmpty())
        (void)m_store.removeSession(m_sessionSecretHash);
    removePrivateFile(sessionPath());
    m_sessionSecretHash.clear();
    m_currentUser.reset();
    m_idToken.clear();
    m_idTokenExpiryMicros = 0;
    m_signedInAtMicros = 0;
}

// ---- failed attempts ------------------------------------------------------------------------

bool EmbeddedAuth::tooManyFailures(const QString &email)
{
    // Also drops entries that have aged out, so the map does not keep an address whose failures
    // are all old once it is asked about again.
    auto it = m_failures.find(email);
    if (it == m_failures.end())
        return false;
    const qint64 windowStart = clock().nowMicros() - kFailureWindowMs * kMicrosPerMs;
    // The window is five minutes and its edge is excluded: a failure exactly 300 seconds old no
    // longer counts.
    it->removeIf([windowStart](qint64 at) { return at <= windowStart; });
    if (it->isEmpty()) {
        m_failures.erase(it);
        return false;
    }
    // With five failures still in the window the sixth attempt is refused; once the oldest ages
    // out, four remain and an attempt is allowed.
    return it->size() >= kMaxFailedSignIns;
}

// The key must be the lower-case address, as tooManyFailures looks it up. The times live in memory
// only, so a restart forgets them.
void EmbeddedAuth::recordFailure(const QString &email)
{
    m_failures[email].append(clock().nowMicros());
}

// ---- e-mail and password --------------------------------------------------------------------

QCoro::Task<Result<User>> EmbeddedAuth::createUserWithEmailAndPassword(QString email, QString password)
{
    // The object can be destroyed while the coroutine waits for the hash; this pointer then turns
    // null and is tested before any member is used.
    QPointer self(this);
    if (!m_openResult)
        co_return m_openResult.error();
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    // size() counts UTF-16 units, so a character outside the basic plane counts as two.
    if (password.size() < kMinPasswordLength)
        co_return weakPasswordError();
    email = email.toLower();
    // An early answer that spares the slow hash when the address is taken.
    auto existing = m_store.findByEmail(email);
    if (!existing)
        co_return existing.error();
    if (*existing)
        co_return authError("email-already-in-use", "The email address is already in use by another account.");

    // The worker gets copies of the password and the count, so it never reads this object from
    // another thread.
    const int iterations = m_iterations;
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    QFuture<PasswordHash> hashing
        = QtConcurrent::run([password, iterations] { return PasswordHash::create(password, iterations); });
    const PasswordHash hash = co_await hashing;
    if (!self)
        co_return serviceGoneError();

    AccountRecord record;
    record.uid = secureRandomId(kUidLength);
    record.email = email;
    record.password = hash;
    record.createdMicros = record.lastSignInMicros = clock().nowMicros();
    // Two calls for one address can both pass the lookup above while hashing; the store's own
    // check then refuses the later insert.
    if (auto inserted = m_store.insert(record); !inserted)
        co_return inserted.error();
    co_return completeSignIn(record);
}

QCoro::Task<Result<User>> EmbeddedAuth::signInWithEmailAndPassword(QString email, QString password)
{
    QPointer self(this);
    if (!m_openResult)
        co_return m_openResult.error();
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    // Lower case makes differently typed forms of an address share one account and one failure
    // count.
    email = email.toLower();
    // Tested before the lookup and the hash. A refused attempt is not recorded, so retrying does
    // not lengthen the wait.
    if (tooManyFailures(email))
        co_return authError("too-many-requests",
            "Access to this account has been temporarily disabled due to many "
            "failed login attempts. Try again later.");
    auto found = m_store.findByEmail(email);
    if (!found)
        co_return found.error();
    if (!*found) {
        recordFailure(email);
        co_return invalidCredential();
    }
    // Copied by value into the worker along with the password, so the check does not depend on
    // this object staying alive.
    const PasswordHash stored = (*found)->password;
    QFuture<bool> checking = QtConcurrent::run([password, stored] { return stored.matches(password); });
    const bool matches = co_await checking;
    if (!self)
        co_return serviceGoneError();
    if (!matches) {
        recordFailure(email);
        co_return invalidCredential();
    }
    // Read again: the account may have changed while the hash was computed.
    auto current = m_store.findByUid((*found)->uid);
    if (!current)
        co_return current.error();
    if (!*current)
        co_return invalidCredential();
    // Reported only after the password matched; a wrong password for a disabled account gets the
    // credential error.
    if ((*current)->disabled)
        co_return authError("user-disabled", "The user account has been disabled by an administrator.");
    // A successful sign-in starts the count afresh.
    m_failures.remove(email);
    co_return completeSignIn(**current);
}

QCoro::Task<Result<User>> EmbeddedAuth::signInWithCredential(AuthCredential credential)
{
    // Federated sign-in needs the provider's own flow, which this backend does not have.
    co_return providerNotAvailableError(credential.providerId);
}

QCoro::Task<Result<void>> EmbeddedAuth::signOut()
{
    // With nobody signed in this succeeds without an announcement.
    if (m_currentUser) {
        clearSignIn();
        announce(true, true, true);
    }
    co_return Result<void>();
}

QCoro::Task<Result<void>> EmbeddedAuth::sendPasswordResetEmail(QString email)
{
    if (!m_openResult)
        co_return m_openResult.error();
    if (!isWellFormedEmail(email))
        co_return invalidEmailError();
    auto found = m_store.findByEmail(email.toLower());
    if (!found)
        co_return found.error();
    if (!*found)
        co_return authError("user-not-found",
            "There is no user record corresponding to this identifier. The user "
            "may have been deleted.");
    if (auto r = m_store.recordPasswordReset((*found)->email, languageCode(), clock().nowMicros()); !r)
        co_return r.error();
    // This backend sends no mail; the owner of the machine sets the password from a terminal.
    log(lcFirebase(),
        QStringLiteral("No e-mail is sent for a password reset here. To set a new password for %1, run: "
                       "ivra --reset-password %1")
            .arg((*found)->email));
    co_return Result<void>();
}

// ---- the signed-in user ---------------------------------------------------------------------

QCoro::Task<Result<QString>> EmbeddedAuth::getIdToken(bool forceRefresh)
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    // A token is renewed a margin before it expires, so the caller gets one with some lifetime
    // left. An expiry of 0, left by a failed mint, also leads here.
    if (forceRefresh || clock().nowMicros() >= m_idTokenExpiryMicros - kIdTokenRefreshMarginMs * kMicrosPerMs) {
        if (auto minted = mintIdToken(); !minted)
            co_return minted.error();
        announce(false, true, true);
    }
    // A copy on purpose: GCC 12 moves from a member named in co_return.
    co_return Result<QString>(QString(m_idToken));
}

// Needs a signed-in user, as the uid is read without a check. Only the row is written here;
// m_currentUser is left alone.
QCoro::Task<Result<void>> EmbeddedAuth::storeDisplayName(QString displayName)
{
    co_return m_store.setDisplayName(m_currentUser->uid, displayName);
}

QCoro::Task<Result<void>> EmbeddedAuth::verifyBeforeUpdateEmail(QString newEmail)
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    if (!isWellFormedEmail(newEmail))
        co_return invalidEmailError();
    co_return authError("operation-not-allowed", "Changing the e-mail address needs the cloud backend.");
}

QCoro::Task<Result<void>> EmbeddedAuth::reload()
{
    if (!m_currentUser)
        co_return noCurrentUserError();
    auto found = m_store.findByUid(m_currentUser->uid);
    if (!found)
        co_return found.error();
    if (!*found || (*found)->disabled) {
        // Taken before clearSignIn and used afterwards to choose between the two errors.
        const bool disabled = *found && (*found)->disabled;
        clearSignIn();
        announce(true, true, true);
        co_return disabled ? authError("user-disabled", "The user account has been disabled by an administrator.")
                           : authError("user-not-found", "The user account no longer exists.");
    }
    User fresh = userFrom(**found);
    // The sign-in time of this session is kept, so a different time in the row does not count as a
    // change and cause an announcement.
    fresh.lastSignInTime = m_currentUser->lastSignInTime;
    if (fresh != *m_currentUser) {
        m_currentUser = fresh;
        announce(false, false, true);
    }
    co_return Result<void>();
}

QCoro::Task<Result<void>> EmbeddedAuth::removeAccount()
{
    // The account's sessions go with it; the app's documents are not the accounts' business.
    if (auto r = m_store.remove(m_currentUser->uid); !r)
        co_return r.error();
    // The session row is already gone with the account; an empty hash makes clearSignIn skip
    // removing it again.
    m_sessionSecretHash.clear();
    clearSignIn();
    announce(true, true, true);
    co_return Result<void>();
}

Result<void> EmbeddedAuth::compact() const
{
    if (!m_openResult)
        return m_openResult.error();
    return m_store.compact();
}

// Changes the row only. A signed-in user sees the new value after reload, and the ID token carries
// it from the next mint after that.
Result<void> EmbeddedAuth::setEmailVerified(const QString &uid, bool verified)
{
    if (!m_openResult)
        return m_openResult.error();
    return m_store.setEmailVerified(uid, verified);
}

} // namespace ivra::firebase
