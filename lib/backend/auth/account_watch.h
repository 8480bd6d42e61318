#pragma once

#include <backend/app_handle.h>

#include <firebase/auth.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/subscription.h>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// Follows the account signed in on this computer. Each sign-in pays the storage removals owed
// for that student. It learns within seconds that the account was deleted on another computer:
// its user document leaves the service (the erasure removes it last, just before the account),
// or is missing from the start and the accounts service no longer knows the account, or the
// service ends the sign-in (a refused token refresh). This computer then stops writing
// for the account (ending() says so at once): its queued writes go, what it wrote after the
// other computer's erasure is erased too while its sign-in still allows it, and it signs out;
// ended() tells the app.
class AccountWatch final : public QObject {
    Q_OBJECT
public:
    explicit AccountWatch(AppHandle app, QObject *parent = nullptr);

Q_SIGNALS:
    // Once per ended sign-in, as soon as it is known, before this computer lets go of the account:
    // nothing more should be sent for it. deleted: the services said the account is gone (its user
    // document left, or the accounts service no longer knows it); a disabled account or a refusal
    // that does not say so (a revoked token) is not.
    void ending(const QString &uid, bool deleted);
    // Then once this computer let go of it.
    void ended(const QString &uid, bool deleted);

private:
    void follow(const firebase::OptionalUser &user);
    void onUserDocument(const firebase::DocumentSnapshot &snapshot);
    QCoro::Task<> end(QString uid, bool stillSignedIn, bool deleted);

    AppHandle m_app;
    Subscription m_signIns;
    Subscription m_userDocument;
    QString m_uid; // signed in now, or last
    bool m_documentSeen = false; // the service has shown the user document since the sign-in
    bool m_accountAsked = false; // whether the account still exists, since the sign-in
    bool m_ending = false; // m_uid's end is under way or done
};

} // namespace ivra::backend
