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

std::optional<QString> readRecord(const QString &uid)
{
    return Preferences::instance().getString(recordKey(uid));
}

// Built outside the coroutine: GCC 12 miscompiles braced lists inside one.
ValueMap emailUpdate(const QString &email)
{
    return ValueMap { { QStringLiteral("email"), email } };
}

// Forgets the request, unless a newer one replaced it meanwhile.
void removeRecord(const QString &uid, const QString &handled)
{
    if (readRecord(uid) == handled)
        Preferences::instance().remove(recordKey(uid));
}

QCoro::Task<> applyRecord(QString uid, QString record)
{
    const std::optional<Value> parsed = Value::parseJson(record);
    const QString pending = parsed ? (*parsed)["email"].toString() : QString();
    const auto &account = firebase::Auth::instance().currentUser();
    // Only an address the account has verified as its own goes into the document.
    if (!account || account->uid != uid || !account->emailVerified || pending.isEmpty()
        || pending.compare(account->email, Qt::CaseInsensitive) != 0)
        co_return;
    const Result<void> updated = co_await UsersRecord::collection().doc(uid).update(emailUpdate(pending));
    if (updated || updated.error().code == codes::kNotFound) {
        removeRecord(uid, record);
        co_return;
    }
    log(lcBackend(), QStringLiteral("Could not sync the requested email change: ") + updated.error().toString());
}

} // namespace

QCoro::Task<> syncPendingEmailChange(BaseAuthUserPtr user)
{
    const std::optional<QString> uid = user ? user->uid() : std::nullopt;
    if (!uid || uidsInFlight().contains(*uid))
        co_return;
    const std::optional<QString> record = readRecord(*uid);
    if (!record)
        co_return;
    uidsInFlight().insert(*uid);
    co_await applyRecord(*uid, *record);
    uidsInFlight().remove(*uid);

    // A request written while this one ran gets its own turn.
    const auto &account = firebase::Auth::instance().currentUser();
    const std::optional<QString> now = readRecord(*uid);
    if (now && *now != *record && account && account->uid == *uid)
        co_await syncPendingEmailChange(std::move(user));
}

} // namespace ivra::backend
