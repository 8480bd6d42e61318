#pragma once

#include "account_store.h"
#include "id_token_signer.h"

#include <firebase/auth.h>
#include <firebase/firebase_options.h>

#include <QHash>

namespace ivra::firebase {

// Accounts of the embedded backend: e-mail and password accounts in the project folder, a
// sign-in restored at the next start, and short-lived ID tokens signed with this install's key.
class EmbeddedAuth final : public Auth {
    Q_OBJECT
public:
    static constexpr int kDefaultPasswordIterations = 600000;
    static constexpr int kMaxFailedSignIns = 5;
    static constexpr qint64 kFailureWindowMs = 5 * 60 * 1000;
    static constexpr qint64 kIdTokenLifetimeMs = 60 * 60 * 1000;

    // The project id is the audience of the ID tokens.
    explicit EmbeddedAuth(const QString &projectDir, const QString &projectId = QLatin1String(kEmbeddedProjectId),
        QObject *parent = nullptr);
    ~EmbeddedAuth() override;

    // PBKDF2 iterations for new password hashes; tests use a small count.
    void setPasswordHashIterations(int iterations) override { m_iterations = qMax(1, iterations); }

    QCoro::Task<Result<User>> createUserWithEmailAndPassword(QString email, QString password) override;
    QCoro::Task<Result<User>> signInWithEmailAndPassword(QString email, QString password) override;
    QCoro::Task<Result<User>> signInWithCredential(AuthCredential credential) override;
    QCoro::Task<Result<void>> signOut() override;
    QCoro::Task<Result<void>> sendPasswordResetEmail(QString email) override;

    QCoro::Task<Result<QString>> getIdToken(bool forceRefresh = false) override;
    // No mail leaves this machine, so the address cannot be proven and stays as it is.
    QCoro::Task<Result<void>> verifyBeforeUpdateEmail(QString newEmail) override;
    QCoro::Task<Result<void>> reload() override;

    [[nodiscard]] Result<void> setEmailVerified(const QString &uid, bool verified) override;
    // Leaves nothing of deleted accounts in the accounts file.
    [[nodiscard]] Result<void> compact() const;

private:
    QCoro::Task<Result<void>> storeDisplayName(QString displayName) override;
    QCoro::Task<Result<void>> removeAccount() override;

    void restoreSession();
    [[nodiscard]] Result<User> completeSignIn(const AccountRecord &record);
    [[nodiscard]] Result<void> mintIdToken();
    void clearSignIn();
    [[nodiscard]] bool tooManyFailures(const QString &email);
    void recordFailure(const QString &email);
    [[nodiscard]] QString sessionPath() const;

    QString m_projectDir;
    AccountStore m_store;
    Result<void> m_openResult;
    IdTokenSigner m_signer;
    int m_iterations = kDefaultPasswordIterations;

    QByteArray m_sessionSecretHash;
    QString m_idToken;
    qint64 m_idTokenExpiryMicros = 0;
    QHash<QString, QList<qint64>> m_failures; // e-mail -> times of failed sign-ins (micros)
};

} // namespace ivra::firebase
