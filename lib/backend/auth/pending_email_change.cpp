/*
 * Carries a requested e-mail change from the preferences into the user document once the account
 * has that address verified. A run reads the stored record, applies it if the current account
 * matches, and removes it when done. The set of uids in flight is shared by the callers in the
 * process and keeps runs for one uid from overlapping.
 */
#include "pending_email_change.h"

#include <backend/records/users_record.h>

#include <firebase/auth.h>

#include <core/preferences.h>

#include <QSet>
#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

QSet<QString> &uidsInFlight()
{
    static QSet<QString> uids;
    return uids;
}

QString recordKey(const QString &uid)
{
    return QString::fromLatin1(kPendingEmailChangePrefix) + uid;
}

std::optional<QString> readRecord(const QPointer<Preferences> &prefs, const QString &uid)
{
    return prefs ? prefs->getString(recordKey(uid)) : std::nullopt;
}

// Built outside the coroutine: GCC 12 miscompiles braced lists inside one.
ValueMap emailUpdate(const QString &email)
{
    return ValueMap { { QStringLiteral("email"), email } };
}

// Forgets the request, unless a newer one replaced it meanwhile.
void removeRecord(const QPointer<Preferences> &prefs, const QString &uid, const QString &handled)
{
    // Compares the whole stored text with the one just handled, so a request written during the
    // awaited update survives.
    if (readRecord(prefs, uid) == handled)
        prefs->remove(recordKey(uid));
}

QCoro::Task<> applyRecord(AppHandle app, QPointer<Preferences> prefs, QString uid, QString record)
{
    const std::optional<Value> parsed = Value::parseJson(record);
    const QString pending = parsed ? (*parsed)["email"].toString() : QString();
    if (!app)
        co_return;
    const auto &account = app->auth().currentUser();
    // Only an address the account has verified as its own goes into the document.
    if (!account || account->uid != uid || !account->emailVerified || pending.isEmpty()
        || pending.compare(account->email, Qt::CaseInsensitive) != 0)
        co_return;
    const Result<void> updated
        = co_await UsersRecord::collection(app->firestore()).doc(uid).update(emailUpdate(pending));
    // With no document there is nothing to update, so not-found also ends the request. Other
    // errors keep the record for a later run.
    if (updated || updated.error().code == codes::kNotFound) {
        removeRecord(prefs, uid, record);
        co_return;
    }
    log(lcBackend(), QStringLiteral("Could not sync the requested email change: ") + updated.error().toString());
}

} // namespace

QCoro::Task<> syncPendingEmailChange(BaseAuthUserPtr user, AppHandle app, QPointer<Preferences> prefs)
{
    const std::optional<QString> uid = user ? user->uid() : std::nullopt;
    if (!uid || uidsInFlight().contains(*uid))
        co_return;
    const std::optional<QString> record = readRecord(prefs, *uid);
    if (!record)
        co_return;
    // Nothing suspends between the check above and this insert, so a second call for the uid
    // cannot slip in.
    uidsInFlight().insert(*uid);
    co_await applyRecord(app, prefs, *uid, *record);
    // Must come before the repeat below, which would otherwise return at once as already in
    // flight.
    uidsInFlight().remove(*uid);

    // A request written while this one ran gets its own turn.
    if (!app)
        co_return;
    const auto &account = app->auth().currentUser();
    const std::optional<QString> now = readRecord(prefs, *uid);
    // Only a different record repeats the run: if A was handled and B is stored now, B gets a run,
    // while an A left by a failure waits and does not loop.
    if (now && *now != *record && account && account->uid == *uid)
        co_await syncPendingEmailChange(std::move(user), std::move(app), std::move(prefs));
}

} // namespace ivra::backend
