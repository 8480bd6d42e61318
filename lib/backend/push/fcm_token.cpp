/*
 * Gets the device's messaging token for the signed-in user and registers it through a cloud call,
 * using two stacked streams. The outer one follows the user records and, when the document path
 * changes, cancels the inner token stream and listens to a new one. Each token starts a detached
 * call and is then passed on. Each stream is handed its own state to own, while the callbacks hold
 * that state weakly and do nothing once it is gone.
 */
#include "fcm_token.h"

#include <backend/backend_log.h>
#include <backend/cloud/cloud_calls.h>

#include <firebase/messaging.h>

#include <core/detached.h>

#include <QObject>
#include <QPointer>

#include <memory>

namespace ivra::backend {

namespace {

// One token stream: asks once for permission and the token, then follows the refreshes.
struct TokenSource {
    QString userPath;
    StreamController<UserTokenInfo> out;
    Subscription refreshes;

    void emitToken(const QString &token)
    {
        if (!token.isEmpty())
            out.add({ userPath, token });
    }
};

QCoro::Task<> followTokens(std::weak_ptr<TokenSource> weak, AppHandle app)
{
    // The app's messaging closes with it.
    QPointer<firebase::Messaging> messaging = app ? &app->messaging() : nullptr;
    if (!messaging || co_await messaging->requestPermission() != firebase::AuthorizationStatus::authorized)
        co_return;
    // Messaging can be destroyed while the permission question is open; the QPointer is then null.
    if (!messaging)
        co_return;
    const Result<QString> token = co_await messaging->getToken();
    // The source is locked only after the waits, so a pending question does not keep it alive. The
    // last listener may have left meanwhile; listening to refreshes now would start a subscription
    // after the cancel that should have ended it.
    const auto source = weak.lock();
    if (!source || !source->out.hasListeners() || !messaging)
        co_return;
    // A failed fetch only skips this token; the refreshes are followed all the same.
    if (token)
        source->emitToken(*token);
    source->refreshes = messaging->onTokenRefresh().listen([weak](const QString &refreshed) {
        if (const auto s = weak.lock())
            s->emitToken(refreshed);
    });
}

// The registration: one token stream at a time, for the user signed in now.
struct Registration {
    AppHandle app;
    Stream<std::optional<UsersRecord>> users;
    StreamController<UserTokenInfo> out;
    Subscription userEvents;
    Subscription tokens;
    QString userPath;
    QObject calls; // owns the registration calls: they end with the registration

    void follow(const std::optional<UsersRecord> &user, const std::weak_ptr<Registration> &weak)
    {
        const QString path = user ? user->reference().path() : QString();
        // A record comes again whenever its document changes, so only the path decides. For
        // users/a, users/a, nobody, users/b the stream starts, goes on, stops and starts again.
        if (path == userPath)
            return;
        userPath = path;
        tokens.cancel();
        if (path.isEmpty() || !app)
            return;
        tokens = getFcmTokenStream(*app, path).listen([weak](const UserTokenInfo &info) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The call gets "calls" as its owner, and the token is passed on without waiting for
            // the call's result.
            startDetached(makeCloudCall(self->app, QStringLiteral("addFcmToken"),
                              ValueMap { { "userDocPath", info.userPath }, { "fcmToken", info.fcmToken },
                                  { "deviceType", "iOS" } },
                              &self->calls),
                lcBackend(), QStringLiteral("addFcmToken"));
            self->out.add(info);
        });
    }
};

} // namespace

Stream<UserTokenInfo> getFcmTokenStream(firebase::FirebaseApp &app, QString userPath)
{
    auto source = std::make_shared<TokenSource>();
    source->userPath = std::move(userPath);
    std::weak_ptr<TokenSource> weak = source;
    // The first listener may come long after this function has returned, so the callback keeps a
    // handle it can test rather than the reference.
    const AppHandle handle(&app);
    source->out.setOnFirstListen(
        [weak, handle] { startDetached(followTokens(weak, handle), lcBackend(), QStringLiteral("Token refresh")); });
    source->out.setOnLastCancel([weak] {
        if (const auto s = weak.lock())
            s->refreshes.cancel();
    });
    return source->out.streamOwning(source);
}

Stream<UserTokenInfo> fcmTokenUserStream(firebase::FirebaseApp &app, Stream<std::optional<UsersRecord>> users)
{
    auto registration = std::make_shared<Registration>();
    registration->app = &app;
    registration->users = std::move(users);
    std::weak_ptr<Registration> weak = registration;
    // The user records are not listened to before someone listens here.
    registration->out.setOnFirstListen([weak] {
        if (const auto r = weak.lock())
            r->userEvents = r->users.listen(
                [weak](const std::optional<UsersRecord> &user) {
                    if (const auto self = weak.lock())
                        self->follow(user, weak);
                },
                [weak](const Error &error) {
                    if (const auto self = weak.lock())
                        self->out.addError(error);
                });
    });
    registration->out.setOnLastCancel([weak] {
        if (const auto r = weak.lock()) {
            r->userEvents.cancel();
            r->tokens.cancel();
            // Without this, a new listener with the same user would match the old path in follow
            // and get no tokens, since their stream was cancelled above.
            r->userPath.clear();
        }
    });
    return registration->out.streamOwning(registration);
}

} // namespace ivra::backend
