#pragma once

#include "auth_credential.h"
#include "current_value_streams.h"
#include "user.h"

#include <core/error.h>
#include <core/stream.h>

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {

using OptionalUser = std::optional<User>;

// The accounts service as the app sees it; the embedded and the cloud backend implement it.
// Errors carry the service's codes ("email-already-in-use", "invalid-credential",
// "user-not-found", "too-many-requests", "network-request-failed", "requires-recent-login", ...).
class Auth : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinPasswordLength = 6;
    // Deleting the account needs a sign-in at most this old.
    static constexpr qint64 kRecentLoginMs = 5 * 60 * 1000;
    // getIdToken() gets a new token this long before the old one expires, so a server never
    // receives one that runs out in flight.
    static constexpr qint64 kIdTokenRefreshMarginMs = 5 * 60 * 1000;

    using QObject::QObject;

    // The default app's accounts.
    [[nodiscard]] static Auth &instance();

    // Language of the e-mails the backend sends (password reset).
    void setLanguageCode(const QString &languageCode) { m_languageCode = languageCode; }
    [[nodiscard]] const QString &languageCode() const { return m_languageCode; }

    [[nodiscard]] const OptionalUser &currentUser() const { return m_currentUser; }

    // Each stream first tells its listener the current user (or none), asynchronously.
    // Call once per listener.
    [[nodiscard]] Stream<OptionalUser> authStateChanges() { return m_authState.stream(); } // sign-in, sign-out
    [[nodiscard]] Stream<OptionalUser> idTokenChanges() { return m_idTokens.stream(); } // also a refreshed token
    [[nodiscard]] Stream<OptionalUser> userChanges() { return m_userChanges.stream(); } // also a changed profile

    virtual QCoro::Task<Result<User>> createUserWithEmailAndPassword(QString email, QString password) = 0;
    virtual QCoro::Task<Result<User>> signInWithEmailAndPassword(QString email, QString password) = 0;
    virtual QCoro::Task<Result<User>> signInWithCredential(AuthCredential credential) = 0;
    virtual QCoro::Task<Result<void>> signOut() = 0;
    virtual QCoro::Task<Result<void>> sendPasswordResetEmail(QString email) = 0;

    // Operations on the signed-in user; "no-current-user" when nobody is signed in.
    virtual QCoro::Task<Result<QString>> getIdToken(bool forceRefresh = false) = 0;
    QCoro::Task<Result<void>> updateDisplayName(QString displayName);
    // Sends a link to the new address; the account's address changes once it is followed.
    virtual QCoro::Task<Result<void>> verifyBeforeUpdateEmail(QString newEmail) = 0;
    virtual QCoro::Task<Result<void>> reload() = 0;
    // "requires-recent-login" when the sign-in is older than kRecentLoginMs, before any request.
    QCoro::Task<Result<void>> deleteUser();
    // What deleteUser() would answer about the sign-in's age, asked before anything is erased.
    [[nodiscard]] Result<void> checkRecentLogin() const;

    // The embedded backend's password hash cost (tests use a small count); the cloud has none.
    virtual void setPasswordHashIterations(int iterations) { Q_UNUSED(iterations) }
    // Stands in for the link of a verification e-mail (tests, host tools); embedded backend only.
    [[nodiscard]] virtual Result<void> setEmailVerified(const QString &uid, bool verified);

Q_SIGNALS:
    // The service ended the sign-in itself (the account was deleted or disabled elsewhere, the
    // token revoked); the streams hear of the sign-out as of any other.
    void signInEnded(const ivra::Error &reason);

protected:
    // Tells the streams that the current user changed in those respects.
    void announce(bool authState, bool idToken, bool user);

    // The backend's part of updateDisplayName() and deleteUser(), for the signed-in user.
    virtual QCoro::Task<Result<void>> storeDisplayName(QString displayName) = 0;
    virtual QCoro::Task<Result<void>> removeAccount() = 0;
    // The current user's profile changed here (a backend that keeps it saves it).
    virtual void profileChanged() { }

    OptionalUser m_currentUser;
    qint64 m_signedInAtMicros = 0;

private:
    QString m_languageCode;
    CurrentValueStreams<OptionalUser> m_authState { [this] { return m_currentUser; } };
    CurrentValueStreams<OptionalUser> m_idTokens { [this] { return m_currentUser; } };
    CurrentValueStreams<OptionalUser> m_userChanges { [this] { return m_currentUser; } };
};

// Both backends keep token and sign-in times in microseconds, the clock's unit.
inline constexpr qint64 kMicrosPerMs = 1000;
inline constexpr qint64 kMicrosPerSecond = 1000 * kMicrosPerMs;

// Errors both backends report the same way.
[[nodiscard]] Error authError(const char *code, const char *message);
[[nodiscard]] Error noCurrentUserError();
// The service was closed before the operation finished.
[[nodiscard]] Error serviceGoneError();
[[nodiscard]] Error invalidEmailError();
[[nodiscard]] Error weakPasswordError();
// The device has no flow for that provider (Apple everywhere here, Google on the embedded backend).
[[nodiscard]] Error providerNotAvailableError(const QString &providerId);
// What the services accept as an address; the app trims before it asks.
[[nodiscard]] bool isWellFormedEmail(const QString &email);

} // namespace ivra::firebase
