#pragma once

#include "account_store.h"
#include "auth_credential.h"
#include "current_value_streams.h"
#include "firebase_options.h"
#include "id_token_signer.h"
#include "user.h"

#include <core/error.h>
#include <core/stream.h>

#include <QHash>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {

using OptionalUser = std::optional<User>;

// Accounts of the embedded backend: e-mail and password accounts in the project folder, a
// sign-in restored at the next start, and short-lived ID tokens signed with this install's key.
class Auth final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultPasswordIterations = 600000;
    static constexpr int kMaxFailedSignIns = 5;
    static constexpr qint64 kFailureWindowMs = 5 * 60 * 1000;
    static constexpr qint64 kRecentLoginMs = 5 * 60 * 1000;
    static constexpr qint64 kIdTokenLifetimeMs = 60 * 60 * 1000;
    // getIdToken() mints a new token this long before the old one expires, so a server never
    // receives one that runs out in flight.
    static constexpr qint64 kIdTokenRefreshMarginMs = 5 * 60 * 1000;
    static constexpr int kMinPasswordLength = 6;

    // The project id is the audience of the ID tokens.
    explicit Auth(const QString &projectDir, const QString &projectId = QLatin1String(kEmbeddedProjectId),
        QObject *parent = nullptr);
    ~Auth() override;

    // The default app's accounts.
    [[nodiscard]] static Auth &instance();

    // PBKDF2 iterations for new password hashes; tests use a small count.
    void setPasswordHashIterations(int iterations) { m_iterations = qMax(1, iterations); }
    // Language of the e-mails the backend sends (password reset).
    void setLanguageCode(const QString &languageCode) { m_languageCode = languageCode; }
    [[nodiscard]] const QString &languageCode() const { return m_languageCode; }

    [[nodiscard]] const OptionalUser &currentUser() const { return m_currentUser; }

    // Each stream first tells its listener the current user (or none), asynchronously.
    // Call once per listener.
    [[nodiscard]] Stream<OptionalUser> authStateChanges() { return m_authState.stream(); } // sign-in, sign-out
    [[nodiscard]] Stream<OptionalUser> idTokenChanges() { return m_idTokens.stream(); } // also a refreshed token
    [[nodiscard]] Stream<OptionalUser> userChanges() { return m_userChanges.stream(); } // also a changed profile

    QCoro::Task<Result<User>> createUserWithEmailAndPassword(QString email, QString password);
    QCoro::Task<Result<User>> signInWithEmailAndPassword(QString email, QString password);
    QCoro::Task<Result<User>> signInWithCredential(AuthCredential credential);
    QCoro::Task<Result<void>> signOut();
    QCoro::Task<Result<void>> sendPasswordResetEmail(QString email);

    // Operations on the signed-in user; "no-current-user" when nobody is signed in.
    QCoro::Task<Result<QString>> getIdToken(bool forceRefresh = false);
    QCoro::Task<Result<void>> updateDisplayName(QString displayName);
    QCoro::Task<Result<void>> reload();
    QCoro::Task<Result<void>> deleteUser();

    // Stands in for the link of a verification e-mail (tests, host tools).
    [[nodiscard]] Result<void> setEmailVerified(const QString &uid, bool verified);

private:
    void restoreSession();
    [[nodiscard]] Result<User> completeSignIn(const AccountRecord &record);
    [[nodiscard]] Result<void> mintIdToken();
    void clearSignIn();
    void announce(bool authState, bool idToken, bool user);
    [[nodiscard]] bool tooManyFailures(const QString &email);
    void recordFailure(const QString &email);
    [[nodiscard]] QString sessionPath() const;

    QString m_projectDir;
    AccountStore m_store;
    Result<void> m_openResult;
    IdTokenSigner m_signer;
    int m_iterations = kDefaultPasswordIterations;
    QString m_languageCode;

    OptionalUser m_currentUser;
    QByteArray m_sessionSecretHash;
    qint64 m_signedInAtMicros = 0;
    QString m_idToken;
    qint64 m_idTokenExpiryMicros = 0;
    QHash<QString, QList<qint64>> m_failures; // e-mail -> times of failed sign-ins (micros)

    CurrentValueStreams<OptionalUser> m_authState { [this] { return m_currentUser; } };
    CurrentValueStreams<OptionalUser> m_idTokens { [this] { return m_currentUser; } };
    CurrentValueStreams<OptionalUser> m_userChanges { [this] { return m_currentUser; } };
};

} // namespace ivra::firebase
