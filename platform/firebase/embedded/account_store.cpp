/*
 * Keeps accounts, their sessions and requested password resets in one SQLite file. open() has to
 * run first: it restricts the file, brings the schema up to date and turns on foreign keys, which
 * removing an account relies on to clear its sessions. Lookups return an empty optional when
 * nothing matches and an error only when the query fails, so callers must test both layers.
 * Changes that need several statements run in a transaction.
 */
#include "account_store.h"

#include <firebase/private_file.h>

namespace ivra::firebase {

namespace {

// The email column is UNIQUE under SQLite's default comparison, which is case-sensitive, so
// spellings that differ only in case count as different accounts. Sessions are tied to an account
// by a foreign key, but password_resets holds a bare email, so its rows have to be deleted by
// hand.
const std::vector<QStringList> kMigrations = {
    {
        QStringLiteral("CREATE TABLE accounts ("
                       " uid TEXT PRIMARY KEY,"
                       " email TEXT NOT NULL UNIQUE,"
                       " display_name TEXT NOT NULL DEFAULT '',"
                       " password_salt BLOB NOT NULL,"
                       " password_hash BLOB NOT NULL,"
                       " password_iterations INTEGER NOT NULL,"
                       " email_verified INTEGER NOT NULL DEFAULT 0,"
                       " disabled INTEGER NOT NULL DEFAULT 0,"
                       " created_micros INTEGER NOT NULL,"
                       " last_sign_in_micros INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE sessions ("
                       " secret_hash BLOB PRIMARY KEY,"
                       " uid TEXT NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,"
                       " created_micros INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE password_resets ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " email TEXT NOT NULL,"
                       " language_code TEXT NOT NULL,"
                       " requested_micros INTEGER NOT NULL)"),
    },
};

// The order is a contract: findOne() reads these columns by position, 0 to 9, and insert() binds
// its values in the same order. A new column needs a change in both, and one more placeholder in
// the INSERT.
const QString kAccountColumns = QStringLiteral(
    "uid, email, display_name, password_salt, password_hash, password_iterations, email_verified, disabled,"
    " created_micros, last_sign_in_micros");

// Drops the query of a statement that returns no rows and passes on only its success or error.
Result<void> done(const Result<QSqlQuery> &result)
{
    if (!result)
        return result.error();
    return {};
}

} // namespace

AccountStore::AccountStore(const QString &filePath)
    : m_path(filePath)
    , m_db(filePath)
{
}

Result<void> AccountStore::open()
{
    // Password hashes and session secrets: SQLite gives its journal the file's own mode.
    if (auto restricted = keepFileOwnerOnly(m_path); !restricted)
        return restricted;
    auto opened = m_db.open(kMigrations);
    if (!opened)
        return opened;
    // SQLite has foreign keys off by default and does not store the setting in the file, so it
    // must be set on every connection. Without it, deleting an account would leave its sessions
    // behind.
    return done(m_db.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
}

QString AccountStore::pathIn(const QString &projectDir)
{
    return projectDir + QStringLiteral("/accounts.sqlite");
}

// A placeholder cannot stand for a column name, so the column is put into the text while the value
// is bound. Both columns in use are unique, so one row at most can match and only the first is
// read.
Result<std::optional<AccountRecord>> AccountStore::findOne(const QString &column, const QString &value) const
{
    // column is one of our own two names, never caller text.
    auto query
        = m_db.exec(QStringLiteral("SELECT %1 FROM accounts WHERE %2 = ?").arg(kAccountColumns, column), { value });
    if (!query)
        return query.error();
    // No matching row is a normal result, not an error.
    if (!query->next())
        return std::optional<AccountRecord>();
    AccountRecord record;
    record.uid = query->value(0).toString();
    record.email = query->value(1).toString();
    record.displayName = query->value(2).toString();
    record.password.salt = query->value(3).toByteArray();
    record.password.hash = query->value(4).toByteArray();
    record.password.iterations = query->value(5).toInt();
    record.emailVerified = query->value(6).toBool();
    record.disabled = query->value(7).toBool();
    record.createdMicros = query->value(8).toLongLong();
    record.lastSignInMicros = query->value(9).toLongLong();
    return std::optional<AccountRecord>(std::move(record));
}

Result<std::optional<AccountRecord>> AccountStore::findByEmail(const QString &email) const
{
    return findOne(QStringLiteral("email"), email);
}

Result<std::optional<AccountRecord>> AccountStore::findByUid(const QString &uid) const
{
    return findOne(QStringLiteral("uid"), uid);
}

Result<void> AccountStore::insert(const AccountRecord &record) const
{
    // The lookup and the insert share a transaction. The lookup is there to give a taken email its
    // own error code; the UNIQUE constraint alone would refuse it only with a general database
    // error, which is what a duplicate uid still gets.
    return m_db.transaction([&]() -> Result<void> {
        auto existing = findByEmail(record.email);
        if (!existing)
            return existing.error();
        // The Result was tested above; this tests the optional inside it, which is set when an
        // account has the email.
        if (*existing)
            return Error { QStringLiteral("email-already-in-use"),
                QStringLiteral("The email address is already in use by another account."), {} };
        return done(m_db.exec(
            QStringLiteral("INSERT INTO accounts (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kAccountColumns),
            { record.uid, record.email, record.displayName, record.password.salt, record.password.hash,
                record.password.iterations, record.emailVerified, record.disabled, record.createdMicros,
                record.lastSignInMicros }));
    });
}

Result<void> AccountStore::remove(const QString &uid) const
{
    return m_db.transaction([&]() -> Result<void> {
        // The resets must go first, because the subquery finds the email through the account row
        // that the next statement deletes.
        if (auto resets = done(m_db.exec(
                QStringLiteral("DELETE FROM password_resets WHERE email = (SELECT email FROM accounts WHERE uid = ?)"),
                { uid }));
            !resets)
            return resets;
        // The sessions go with this row through ON DELETE CASCADE. An unknown uid deletes nothing
        // and still counts as success.
        return done(m_db.exec(QStringLiteral("DELETE FROM accounts WHERE uid = ?"), { uid }));
    });
}

Result<void> AccountStore::setLastSignIn(const QString &uid, qint64 micros) const
{
    // An UPDATE that matches no row succeeds, so an unknown uid is not reported here, nor by the
    // display name and email verification setters below.
    return done(
        m_db.exec(QStringLiteral("UPDATE accounts SET last_sign_in_micros = ? WHERE uid = ?"), { micros, uid }));
}

Result<void> AccountStore::setDisplayName(const QString &uid, const QString &displayName) const
{
    return done(m_db.exec(QStringLiteral("UPDATE accounts SET display_name = ? WHERE uid = ?"), { displayName, uid }));
}

Result<void> AccountStore::setEmailVerified(const QString &uid, bool verified) const
{
    return done(m_db.exec(QStringLiteral("UPDATE accounts SET email_verified = ? WHERE uid = ?"), { verified, uid }));
}

Result<void> AccountStore::setPassword(const QString &uid, const PasswordHash &password) const
{
    // The new hash and the end of the old sessions belong in one transaction, so a password change
    // cannot take effect while sessions opened under the old password live on.
    return m_db.transaction([&]() -> Result<void> {
        auto updated = m_db.exec(QStringLiteral("UPDATE accounts SET password_salt = ?, password_hash = ?,"
                                                " password_iterations = ? WHERE uid = ?"),
            { password.salt, password.hash, password.iterations, uid });
        if (!updated)
            return updated.error();
        // The uid is the primary key, so the count is 0 or 1. SQLite counts matched rows even when
        // the values stay the same, so setting an identical hash still gives 1.
        if (updated->numRowsAffected() != 1)
            return Error { QStringLiteral("user-not-found"), QStringLiteral("No account has the uid ") + uid, {} };
        return done(m_db.exec(QStringLiteral("DELETE FROM sessions WHERE uid = ?"), { uid }));
    });
}

Result<void> AccountStore::addSession(const QByteArray &secretHash, const QString &uid, qint64 micros) const
{
    // Fails when the uid has no account, through the foreign key, or when the hash is already
    // stored, since it is the primary key.
    return done(m_db.exec(QStringLiteral("INSERT INTO sessions (secret_hash, uid, created_micros) VALUES (?, ?, ?)"),
        { secretHash, uid, micros }));
}

Result<std::optional<QString>> AccountStore::sessionUid(const QByteArray &secretHash) const
{
    // The caller passes the hash, not the secret itself, as the table holds nothing else to
    // compare with. A hash whose session ended through setPassword() or remove() gives an empty
    // optional.
    auto query = m_db.exec(QStringLiteral("SELECT uid FROM sessions WHERE secret_hash = ?"), { secretHash });
    if (!query)
        return query.error();
    if (!query->next())
        return std::optional<QString>();
    return std::optional<QString>(query->value(0).toString());
}

Result<void> AccountStore::removeSession(const QByteArray &secretHash) const
{
    // Deleting a hash that is not there succeeds, so a repeated call does no harm.
    return done(m_db.exec(QStringLiteral("DELETE FROM sessions WHERE secret_hash = ?"), { secretHash }));
}

Result<void> AccountStore::recordPasswordReset(const QString &email, const QString &languageCode, qint64 micros) const
{
    // Only records the request. The email is not checked against the accounts, and repeated
    // requests each add a row; they stay until remove() deletes the account with that email.
    return done(m_db.exec(
        QStringLiteral("INSERT INTO password_resets (email, language_code, requested_micros) VALUES (?, ?, ?)"),
        { email, languageCode, micros }));
}

} // namespace ivra::firebase
