#pragma once

#include "identity_toolkit.h"

#include <firebase/auth.h>

#include <core/stream.h>

namespace ivra::firebase {

// Accounts of the cloud backend over the identity toolkit and secure-token protocols. The
// sign-in (refresh token, last ID token, profile) is kept in an owner-only file in the project
// folder and restored at the next start without a network call.
class CloudAuth final : public Auth {
    Q_OBJECT
public:
    CloudAuth(const QString &projectDir, IdentityToolkit toolkit, QObject *parent = nullptr);

    QCoro::Task<Result<User>> createUserWithEmailAndPassword(QString email, QString password) override;
    QCoro::Task<Result<User>> signInWithEmailAndPassword(QString email, QString password) override;
    // Google through the service's sign-in with an identity provider; Apple has no flow here.
    QCoro::Task<Result<User>> signInWithCredential(AuthCredential credential) override;
    QCoro::Task<Result<void>> signOut() override;
    QCoro::Task<Result<void>> sendPasswordResetEmail(QString email) override;

    // Refreshes the token when it is within kIdTokenRefreshMarginMs of expiring; calls made
    // meanwhile share that one refresh.
    QCoro::Task<Result<QString>> getIdToken(bool forceRefresh = false) override;
    QCoro::Task<Result<void>> verifyBeforeUpdateEmail(QString newEmail) override;
    QCoro::Task<Result<void>> reload() override;

    struct Tokens {
        QString idToken;
        QString refreshToken;
        qint64 expiresAtMicros = 0;
    };
    // The reply's tokens ("idToken"/"id_token", ...), when it carries them.
    [[nodiscard]] static std::optional<Tokens> tokensIn(const Value &reply);
    // The account an accounts:lookup reply describes.
    [[nodiscard]] static User userIn(const Value &lookup);

private:
    QCoro::Task<Result<void>> storeDisplayName(QString displayName) override;
    QCoro::Task<Result<void>> removeAccount() override;
    void profileChanged() override;
    // The service ended the sign-in: forgotten here, and the app told why.
    void endSignIn(const Error &reason);
    [[nodiscard]] QCoro::Task<Result<User>> signInWith(QString method, Value body);
    [[nodiscard]] QCoro::Task<Result<QString>> refreshIdToken();
    void restoreSession();
    [[nodiscard]] Result<void> saveSession() const;
    void clearSignIn();
    [[nodiscard]] QString sessionPath() const;

    QString m_projectDir;
    IdentityToolkit m_toolkit;
    Tokens m_tokens;
    // Changes with every sign-in and sign-out, so an answer for an earlier one is dropped.
    quint64 m_generation = 0;
    bool m_refreshing = false;
    StreamController<QString> m_refreshed;
};

} // namespace ivra::firebase
