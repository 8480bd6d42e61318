#include "account_watch.h"

#include "account_erasure.h"

#include <backend/files/student_folders.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/firestore.h>

#include <backend/backend_log.h>
#include <core/detached.h>

#include <QPointer>

namespace ivra::backend {

AccountWatch::AccountWatch(AppHandle app, QObject *parent)
    : QObject(parent)
    , m_app(std::move(app))
{
    if (!m_app)
        return;
    m_signIns = m_app->auth().authStateChanges().listen([this](const firebase::OptionalUser &user) { follow(user); });
    connect(&m_app->auth(), &firebase::Auth::signInEnded, this, [this](const Error &reason) {
        if (!m_uid.isEmpty())
            startDetached(
                end(m_uid, false, reason.code == codes::kUserNotFound), lcBackend(), QStringLiteral("Ended sign-in"));
    });
}

void AccountWatch::follow(const firebase::OptionalUser &user)
{
    if (!user || !m_app) {
        m_userDocument.cancel();
        return;
    }
    if (user->uid == m_uid && m_userDocument.isActive())
        return;
    m_uid = user->uid;
    m_documentSeen = false;
    m_accountAsked = false;
    m_ending = false;
    startDetached(removeStudentFolders(m_app, m_uid, false), lcBackend(), QStringLiteral("Owed storage removal"));
    m_userDocument = UsersRecord::collection(m_app->firestore())
                         .doc(m_uid)
                         .snapshots()
                         .listen([this](const firebase::DocumentSnapshot &snapshot) { onUserDocument(snapshot); },
                             [](const Error &) {}); // a sign-out ends it
}

void AccountWatch::onUserDocument(const firebase::DocumentSnapshot &snapshot)
{
    // Only the service's word counts: this computer's own writes and what it held may be stale.
    if (snapshot.metadata.fromCache || snapshot.metadata.hasPendingWrites)
        return;
    if (snapshot.exists) {
        m_documentSeen = true;
    } else if (accountErasedHere(m_uid)) {
        // This computer's own erasure.
    } else if (m_documentSeen) {
        startDetached(end(m_uid, true, true), lcBackend(), QStringLiteral("Account deleted elsewhere"));
    } else if (!std::exchange(m_accountAsked, true) && m_app) {
        // Missing from the start: gone before this sign-in came back (a start after the deletion),
        // or not written yet. The accounts service tells which, and ends a sign-in that is over.
        startDetached(m_app->auth().reload(), lcBackend(), QStringLiteral("Account check"));
    }
}

QCoro::Task<> AccountWatch::end(QString uid, bool stillSignedIn, bool deleted)
{
    if (std::exchange(m_ending, true) || !m_app)
        co_return;
    log(lcBackend(), QStringLiteral("The account's sign-in ended on this computer."));
    m_userDocument.cancel();
    QPointer self(this);
    Q_EMIT ending(uid, deleted);
    if (!self || !m_app)
        co_return;
    const AppHandle app = m_app;
    app->firestore().discardWritesOf(uid);
    if (stillSignedIn) {
        // What this computer wrote after the other one's erasure goes too, while it may.
        const Result<void> swept = co_await eraseAccountData(app, uid, {});
        if (!swept)
            log(lcBackend(),
                QStringLiteral("What this computer wrote for the deleted account: ") + swept.error().message);
        if (!app)
            co_return;
        app->firestore().discardWritesOf(uid); // what the erasure could not send
        if (app->auth().currentUser() && app->auth().currentUser()->uid == uid)
            (void)co_await app->auth().signOut();
    } else {
        // Kept to show offline; the service decides what the account still has.
        const Result<void> forgotten = co_await app->firestore().forgetUser(uid);
        if (!forgotten)
            log(lcBackend(), QStringLiteral("The offline copies of the ended account: ") + forgotten.error().message);
        if (!app)
            co_return;
    }
    if (self)
        Q_EMIT ended(uid, deleted);
}

} // namespace ivra::backend
