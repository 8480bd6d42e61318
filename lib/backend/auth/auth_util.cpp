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

constexpr int kSignedOutHoldMs = 1000;

BaseAuthUserPtr &currentUserSlot()
{
    static BaseAuthUserPtr user;
    return user;
}

// The app whose accounts announced the current user: its store holds the user's document.
AppHandle &currentUserAppSlot()
{
    static AppHandle app;
    return app;
}

std::optional<UsersRecord> &currentUserDocumentSlot()
{
    static std::optional<UsersRecord> document;
    return document;
}

void announceAccount(const std::weak_ptr<StreamController<BaseAuthUserPtr>> &out, const firebase::OptionalUser &user,
    const AppHandle &app, const QPointer<Preferences> &prefs)
{
    const auto wrapper = IvraAIFirebaseUser::fromFirebaseUser(user, app ? &app->auth() : nullptr);
    currentUserSlot() = wrapper;
    currentUserAppSlot() = app;
    startDetached(syncPendingEmailChange(wrapper, app, prefs), lcBackend(), QStringLiteral("Email change"));
    if (const auto controller = out.lock())
        controller->add(wrapper);
}

void announceDocument(
    const std::weak_ptr<StreamController<std::optional<UsersRecord>>> &out, const std::optional<UsersRecord> &document)
{
    currentUserDocumentSlot() = document;
    if (const auto controller = out.lock())
        controller->add(document);
    currentUserDocumentChanged().notifyListeners();
}

QCoro::Task<> announceIdToken(
    QPointer<firebase::Auth> auth, std::weak_ptr<StreamController<std::optional<QString>>> out)
{
    std::optional<QString> token;
    if (auth && auth->currentUser()) {
        const Result<QString> read = co_await auth->getIdToken(false);
        if (read)
            token = *read;
    }
    if (const auto controller = out.lock())
        controller->add(token);
}

} // namespace

BaseAuthUserPtr currentUser()
{
    return currentUserSlot();
}

const std::optional<UsersRecord> &currentUserDocument()
{
    return currentUserDocumentSlot();
}

bool loggedIn()
{
    const BaseAuthUserPtr &user = currentUserSlot();
    return user && user->loggedIn();
}

QString currentUserUid()
{
    const BaseAuthUserPtr &user = currentUserSlot();
    return user ? user->uid().value_or(QString()) : QString();
}

QString currentUserEmail()
{
    if (const auto &document = currentUserDocumentSlot())
        return document->email();
    const BaseAuthUserPtr &user = currentUserSlot();
    return user ? user->email().value_or(QString()) : QString();
}

QString currentUserDisplayName()
{
    if (const auto &document = currentUserDocumentSlot())
        return document->displayName();
    const BaseAuthUserPtr &user = currentUserSlot();
    return user ? user->displayName().value_or(QString()) : QString();
}

std::optional<firebase::DocumentRef> currentUserReference()
{
    const AppHandle &app = currentUserAppSlot();
    if (!loggedIn() || !app)
        return std::nullopt;
    return UsersRecord::collection(app->firestore()).doc(currentUserUid());
}

Stream<BaseAuthUserPtr> ivraAIFirebaseUserStream(firebase::FirebaseApp &app, Preferences &prefs)
{
    const AppHandle handle(&app);
    const QPointer<Preferences> kept(&prefs);
    return firebase::makeLiveStream<BaseAuthUserPtr>([handle, kept](
                                                         std::weak_ptr<StreamController<BaseAuthUserPtr>> out) {
        if (!handle)
            return Subscription();
        // Owned by the upstream listener, so it goes when the stream stops.
        auto hold = std::make_shared<Timer>();
        hold->setSingleShot(true);
        QObject::connect(hold.get(), &Timer::timeout, hold.get(),
            [out, handle, kept] { announceAccount(out, std::nullopt, handle, kept); });
        return handle->auth().authStateChanges().listen([hold, out, handle, kept](const firebase::OptionalUser &user) {
            hold->stop();
            if (!user && !loggedIn())
                hold->start(kSignedOutHoldMs);
            else
                announceAccount(out, user, handle, kept);
        });
    });
}

Stream<std::optional<UsersRecord>> authenticatedUserStream(firebase::FirebaseApp &app)
{
    using Out = std::weak_ptr<StreamController<std::optional<UsersRecord>>>;
    const AppHandle handle(&app);
    return firebase::makeLiveStream<std::optional<UsersRecord>>([handle](Out out) {
        if (!handle)
            return Subscription();
        // The document stream of the account signed in now; replaced at every change.
        auto document = std::make_shared<Subscription>();
        return handle->auth().authStateChanges().listen([document, out, handle](const firebase::OptionalUser &user) {
            document->cancel();
            if (!user) {
                announceDocument(out, std::nullopt);
                return;
            }
            // The accounts may still report while their app is being closed.
            if (!handle)
                return;
            *document = UsersRecord::getDocument(UsersRecord::collection(handle->firestore()).doc(user->uid))
                            .listen([out](const UsersRecord &record) { announceDocument(out, record); },
                                [](const Error &) {});
        });
    });
}

ChangeNotifier &currentUserDocumentChanged()
{
    static ChangeNotifier notifier;
    return notifier;
}

Stream<std::optional<QString>> jwtTokenStream(firebase::Auth &accounts)
{
    const QPointer<firebase::Auth> kept(&accounts);
    return firebase::makeLiveStream<std::optional<QString>>(
        [kept](std::weak_ptr<StreamController<std::optional<QString>>> out) {
            if (!kept)
                return Subscription();
            return kept->idTokenChanges().listen(
                [kept, out](const firebase::OptionalUser &) { announceIdToken(kept, out); });
        });
}

} // namespace ivra::backend
