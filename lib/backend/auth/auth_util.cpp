/*
 * Turns the reports of the accounts service into three live streams: the account, its user
 * document and its ID token. The first two also write the session, and do so before their
 * listeners hear, so a listener that reads the session finds the new value. The callbacks hold the
 * app and the session through handles that are tested before use, and the output weakly, since any
 * of them may go first.
 */
#include "auth_util.h"

#include "ivra_ai_firebase_user.h"
#include "pending_email_change.h"

#include <backend/app_handle.h>
#include <backend/backend_log.h>

#include <firebase/auth.h>
#include <firebase/firestore/live_stream.h>

#include <core/clock.h>
#include <core/detached.h>

#include <QPointer>

namespace ivra::backend {

namespace {

// In milliseconds; it delays only a report of nobody that comes while the session has no signed-in
// user.
constexpr int kSignedOutHoldMs = 1000;

// Runs for a sign-in, a sign-out and the end of the hold; user is then empty for the last two.
void announceAccount(const std::weak_ptr<StreamController<BaseAuthUserPtr>> &out, const firebase::OptionalUser &user,
    const AppHandle &app, const QPointer<Preferences> &prefs, const QPointer<Session> &session)
{
    const auto wrapper = IvraAIFirebaseUser::fromFirebaseUser(user, app ? &app->auth() : nullptr);
    if (session)
        session->setUser(wrapper, app);
    // Detached, so the account is announced below without waiting for the e-mail change to finish.
    startDetached(syncPendingEmailChange(wrapper, app, prefs), lcBackend(), QStringLiteral("Email change"));
    if (const auto controller = out.lock())
        controller->add(wrapper);
}

void announceDocument(const std::weak_ptr<StreamController<std::optional<UsersRecord>>> &out,
    const std::optional<UsersRecord> &document, const QPointer<Session> &session)
{
    if (session)
        session->setDocument(document);
    // The stream comes before documentChanged(), and both come after the session holds the
    // document; keep this order for listeners that read one when told by the other.
    if (const auto controller = out.lock())
        controller->add(document);
    if (session)
        session->documentChanged().notifyListeners();
}

// Takes its arguments by value because it goes on after the listener that started it has returned.
QCoro::Task<> announceIdToken(
    QPointer<firebase::Auth> auth, std::weak_ptr<StreamController<std::optional<QString>>> out)
{
    // Stays absent when the accounts are gone, nobody is signed in or the read fails; that absence
    // is still sent, so listeners drop the former token.
    std::optional<QString> token;
    if (auth && auth->currentUser()) {
        const Result<QString> read = co_await auth->getIdToken(false);
        if (read)
            token = *read;
    }
    // Locked only after the wait, as the stream may have stopped while the token was being read.
    if (const auto controller = out.lock())
        controller->add(token);
}

} // namespace

Stream<BaseAuthUserPtr> ivraAIFirebaseUserStream(firebase::FirebaseApp &app, Preferences &prefs, Session &session)
{
    const AppHandle handle(&app);
    const QPointer<Preferences> kept(&prefs);
    const QPointer<Session> written(&session);
    return firebase::makeLiveStream<BaseAuthUserPtr>(
        [handle, kept, written](std::weak_ptr<StreamController<BaseAuthUserPtr>> out) {
            if (!handle)
                return Subscription();
            // Owned by the upstream listener, so it goes when the stream stops.
            auto hold = std::make_shared<Timer>();
            hold->setSingleShot(true);
            QObject::connect(hold.get(), &Timer::timeout, hold.get(),
                [out, handle, kept, written] { announceAccount(out, std::nullopt, handle, kept, written); });
            return handle->auth().authStateChanges().listen(
                [hold, out, handle, kept, written](const firebase::OptionalUser &user) {
                    // Every report replaces the one on hold. If nobody is reported at 0 ms and a
                    // restored account at 300 ms, the timer stops and only the account is
                    // announced; a second report of nobody starts a full 1000 ms again.
                    hold->stop();
                    // A real sign-out finds the session still logged in, so it is announced at
                    // once. A session that is gone counts as not logged in.
                    if (!user && !(written && written->loggedIn()))
                        hold->start(kSignedOutHoldMs);
                    else
                        announceAccount(out, user, handle, kept, written);
                });
        });
}

Stream<std::optional<UsersRecord>> authenticatedUserStream(firebase::FirebaseApp &app, Session &session)
{
    using Out = std::weak_ptr<StreamController<std::optional<UsersRecord>>>;
    const AppHandle handle(&app);
    const QPointer<Session> written(&session);
    return firebase::makeLiveStream<std::optional<UsersRecord>>([handle, written](Out out) {
        if (!handle)
            return Subscription();
        // The document stream of the account signed in now; replaced at every change.
        auto document = std::make_shared<Subscription>();
        // The listener's copy of the shared pointer keeps the document subscription alive between
        // reports.
        return handle->auth().authStateChanges().listen(
            [document, out, handle, written](const firebase::OptionalUser &user) {
                // Cancelled before anything else, so that a late document of the previous account
                // cannot be written into the session after the change.
                document->cancel();
                if (!user) {
                    // No hold here: the document is cleared as soon as nobody is signed in.
                    announceDocument(out, std::nullopt, written);
                    return;
                }
                // The accounts may still report while their app is being closed.
                if (!handle)
                    return;
                *document
                    = UsersRecord::getDocument(UsersRecord::collection(handle->firestore()).doc(user->uid))
                          .listen([out, written](const UsersRecord &record) { announceDocument(out, record, written); },
                              [](const Error &) {});
            });
    });
}

Stream<std::optional<QString>> jwtTokenStream(firebase::Auth &accounts)
{
    const QPointer<firebase::Auth> kept(&accounts);
    return firebase::makeLiveStream<std::optional<QString>>(
        [kept](std::weak_ptr<StreamController<std::optional<QString>>> out) {
            if (!kept)
                return Subscription();
            // The reported user is ignored, because announceIdToken asks the accounts for the
            // current one itself.
            return kept->idTokenChanges().listen(
                [kept, out](const firebase::OptionalUser &) { announceIdToken(kept, out); });
        });
}

} // namespace ivra::backend
