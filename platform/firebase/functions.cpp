/*
 * Calls a named server function over HTTP and reports the outcome as a Result. A callable only
 * binds a name and options to the service; each call then runs a coroutine that resolves the URL,
 * reads a token if a user is signed in, posts the body and waits for the reply. The deadline and
 * the owner's destruction both end that wait by aborting the reply, and flags record which of them
 * did. Some "unavailable" errors carry a reason in their details, which the predicates at the end
 * test.
 */
#include "functions.h"

#include "callable_protocol.h"
#include "firebase_app.h"
#include "loopback.h"
#include "network.h"

#include <core/clock.h>
#include <core/delete_later.h>
#include <core/preferences.h>
#include <core/resume_later.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <firebase/firebase_log.h>
#include <qcoro/qcoronetworkreply.h>

namespace ivra::firebase {

namespace {

const QString kReasonKey = QStringLiteral("reason");
const QString kMissingUrlReason = QStringLiteral("no-functions-url");
const QString kNoAnswerReason = QStringLiteral("no-answer");

// An "unavailable" the caller can tell apart by its reason.
Error unavailableFor(const QString &reason, const QString &message)
{
    return Error { codes::kUnavailable, message, ValueMap { { kReasonKey, reason } } };
}

bool isUnavailableFor(const QString &reason, const Error &error)
{
    return error.code == codes::kUnavailable && error.details[kReasonKey].toString() == reason;
}

Error cancelled(const QString &name)
{
    return Error { kCallCancelled, QStringLiteral("The call to %1 was ended with its owner.").arg(name), {} };
}

// The arguments are taken by value because the coroutine's frame must keep them across each
// co_await, when the callable that started it may be gone.
QCoro::Task<Result<Value>> callFunction(
    QPointer<Functions> functions, QString name, HttpsCallableOptions options, Value data, const QObject *owner)
{
    // Remembered apart from the pointer, since a null pointer later could mean either no owner or
    // a destroyed one.
    const bool owned = owner != nullptr;
    const QPointer<const QObject> alive(owner);
    if (!functions)
        co_return Error { QStringLiteral("internal"), QStringLiteral("The functions service is not running."), {} };
    // Resolved before the token is read, so a call without a usable URL fails without any waiting.
    const Result<QUrl> url = functions->projectFunctionsUrl(name);
    if (!url)
        co_return url.error();

    QString idToken;
    QPointer<Auth> auth = functions->auth();
    if (auth && auth->currentUser()) {
        // A failed token read sends the call without one, as the server may allow that.
        const auto token = co_await auth->getIdToken(false);
        if (token)
            idToken = *token;
    }

    // The owner may have gone during the token read. Its destroyed signal would then have passed
    // before the watch below was connected, so the call ends here with nothing sent.
    if (owned && !alive)
        co_return cancelled(name);

    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!idToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + idToken.toUtf8());
    const LaterPtr<QNetworkReply> reply(sharedNetworkAccess().post(request, callableRequestBody(data)));

    // The whole call has one deadline, on the app's clock.
    bool timedOut = false;
    Timer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &Timer::timeout, reply.get(), [&timedOut, &reply] {
        // Set before abort(), which makes the reply finish and can resume the coroutine before it
        // returns.
        timedOut = true;
        reply->abort();
    });
    // Started once and not renewed by arriving data, so a slow but steady reply is ended too.
    deadline.start(options.timeoutMs);
    // Direct: the reply ends while the owner is destroyed, so nothing waits for it afterwards.
    bool ownerGone = false;
    QMetaObject::Connection ownerWatch;
    if (alive)
        ownerWatch = QObject::connect(alive.data(), &QObject::destroyed, reply.get(), [&ownerGone, &reply] {
            ownerGone = true;
            reply->abort();
        });
    co_await reply.get();
    // Both watchers write to locals of this coroutine and abort the reply. They are stopped before
    // it goes on, so that neither can fire during the wait below or after the call has ended.
    QObject::disconnect(ownerWatch);
    deadline.stop();

    if (ownerGone) {
        // Resumed from inside the owner's destructor, where a widget's QPointers still hold it:
        // the caller goes on at the next turn, once its owner is gone for good.
        co_await NextEventLoopTurn {};
        co_return cancelled(name);
    }
    if (timedOut)
        co_return Error { QStringLiteral("deadline-exceeded"),
            QStringLiteral("The call to %1 took longer than %2 ms.").arg(name).arg(options.timeoutMs), {} };
    // Without a status no HTTP answer came. With one, even an error status such as 500 goes on to
    // be decoded together with its body.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return callNotAnswered(reply->errorString());
    co_return callableResult(status.toInt(), reply->readAll());
}

} // namespace

QCoro::Task<Result<Value>> HttpsCallable::call(Value data, const QObject *owner) const
{
    return callFunction(m_functions, m_name, m_options, std::move(data), owner);
}

Functions::Functions(QString region, Auth *auth, QString projectUrl, QObject *parent)
    : QObject(parent)
    , m_region(std::move(region))
    , m_auth(auth)
    , m_projectUrl(std::move(projectUrl))
{
}

Functions &Functions::instance(const QString &region)
{
    return FirebaseApp::instance().functions(region);
}

// Sends and checks nothing. The callable does not keep the service alive: a call made after the
// service is destroyed fails with "internal".
HttpsCallable Functions::httpsCallable(const QString &name, HttpsCallableOptions options)
{
    return HttpsCallable(this, name, options);
}

Result<QUrl> Functions::projectFunctionsUrl(const QString &name) const
{
    // The sources are tried anew at each call, and an empty variable counts as unset. The
    // setting's name travels with the base so that a refusal can tell where the bad URL came from.
    QString base = qEnvironmentVariable(kUrlVariable);
    QString setting = QStringLiteral("the environment variable ") + QString::fromLatin1(kUrlVariable);
    if (base.isEmpty()) {
        base = Preferences::instance().getString(QString::fromLatin1(kUrlPreference)).value_or(QString());
        setting = QStringLiteral("the preference \"%1\"").arg(QString::fromLatin1(kUrlPreference));
    }
    if (base.isEmpty() && !m_projectUrl.isEmpty()) {
        base = m_projectUrl;
        setting = QStringLiteral("the project");
    }
    if (base.isEmpty()) {
        const QString missing = QStringLiteral("No functions URL is configured: set %1 or the preference \"%2\".")
                                    .arg(QString::fromLatin1(kUrlVariable), QString::fromLatin1(kUrlPreference));
        // Said once: every call fails the same way until the owner sets it.
        static bool said = false;
        // The exchange returns the old value, false only the first time. The flag is static, so it
        // is shared by the services of all regions.
        if (!std::exchange(said, true))
            log(lcFirebase(), missing);
        return unavailableFor(kMissingUrlReason, missing);
    }
    while (base.endsWith(u'/'))
        base.chop(1);
    // The slashes are trimmed first, so a base ending in /api// and the name save give /api/save.
    // Encoding keeps the name to one path segment: a/b becomes a%2Fb.
    const QUrl url(base + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    QString refusal;
    // The host is tested separately because QUrl accepts a bare path as valid although it names no
    // server.
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        refusal = QStringLiteral("The functions URL \"%1\" from %2 is not valid.").arg(base, setting);
    else if (url.scheme() == u"http" && !isLoopbackHost(url.host()))
        refusal
            = QStringLiteral("The functions URL \"%1\" from %2 is refused: it would send the sign-in token "
                             "unencrypted. Use https://, or http:// only to this machine (localhost, 127.0.0.1, ::1).")
                  .arg(base, setting);
    if (!refusal.isEmpty()) {
        log(lcFirebase(), refusal);
        return Error { QStringLiteral("unavailable"), refusal, {} };
    }
    return url;
}

bool isMissingFunctionsUrl(const Error &error)
{
    // A refused URL fails with the same code but without a reason, so it does not count as
    // missing.
    return isUnavailableFor(kMissingUrlReason, error);
}

Error callNotAnswered(const QString &message)
{
    return unavailableFor(kNoAnswerReason, message);
}

bool isCallNotAnswered(const Error &error)
{
    // A call that ran out of time is not matched, as its code is "deadline-exceeded".
    return isUnavailableFor(kNoAnswerReason, error);
}

} // namespace ivra::firebase
