#pragma once

#include "password_hash.h"
#include <firebase/sqlite_connection.h>

#include <core/error.h>

#include <QString>

#include <optional>

namespace ivra::firebase {

struct AccountRecord {
    QString uid;
    QString email;
    QString displayName;
    PasswordHash password;
    bool emailVerified = false;
    bool disabled = false;
    qint64 createdMicros = 0;
    qint64 lastSignInMicros = 0;
};

// The embedded accounts database (accounts.sqlite in the project folder).
class AccountStore {
public:
    explicit AccountStore(const QString &filePath);

    // The accounts database of a project folder.
    [[nodiscard]] static QString pathIn(const QString &projectDir);

    [[nodiscard]] Result<void> open();

    [[nodiscard]] Result<std::optional<AccountRecord>> findByEmail(const QString &email) const;
    [[nodiscard]] Result<std::optional<AccountRecord>> findByUid(const QString &uid) const;
    // Fails with "email-already-in-use" when the address is taken.
    [[nodiscard]] Result<void> insert(const AccountRecord &record) const;
    // The account, its sessions and the password resets asked for its address.
    [[nodiscard]] Result<void> remove(const QString &uid) const;
    [[nodiscard]] Result<void> setLastSignIn(const QString &uid, qint64 micros) const;
    [[nodiscard]] Result<void> setDisplayName(const QString &uid, const QString &displayName) const;
    [[nodiscard]] Result<void> setEmailVerified(const QString &uid, bool verified) const;
    // A new password ends the account's sessions, so a restored sign-in cannot outlive it.
    // Fails with "user-not-found" when no account has the uid.
    [[nodiscard]] Result<void> setPassword(const QString &uid, const PasswordHash &password) const;

    // Sessions are kept by the hash of their secret; the secret itself stays with the client.
    [[nodiscard]] Result<void> addSession(const QByteArray &secretHash, const QString &uid, qint64 micros) const;
    [[nodiscard]] Result<std::optional<QString>> sessionUid(const QByteArray &secretHash) const;
    [[nodiscard]] Result<void> removeSession(const QByteArray &secretHash) const;

    [[nodiscard]] Result<void> recordPasswordReset(
        const QString &email, const QString &languageCode, qint64 micros) const;

    // Leaves nothing of removed rows in the file.
    [[nodiscard]] Result<void> compact() const { return m_db.compact(); }

private:
    [[nodiscard]] Result<std::optional<AccountRecord>> findOne(const QString &column, const QString &value) const;

    QString m_path;
    SqliteConnection m_db;
};

} // namespace ivra::firebase
