#pragma once

#include "auth.h"

#include <core/error.h>
#include <core/value.h>

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

class Functions;

// The code of a call ended because its owner went.
inline const QString kCallCancelled = QStringLiteral("cancelled");

struct HttpsCallableOptions {
    int timeoutMs = 60000;
};

// One callable function; call() may be used any number of times.
class HttpsCallable {
public:
    // The function's result; a failure carries the callable error code ("unavailable" when the
    // network fails, "deadline-exceeded" after the time-out, the server's code otherwise). With an
    // owner, the request is aborted the moment the owner is destroyed and the call fails with
    // "cancelled" at the event loop's next turn, when a QPointer to the owner is null (a widget's
    // still holds it while it is destroyed): the caller checks that its owner still exists.
    [[nodiscard]] QCoro::Task<Result<Value>> call(Value data = {}, const QObject *owner = nullptr) const;

private:
    friend class Functions;
    HttpsCallable(Functions *functions, QString name, HttpsCallableOptions options)
        : m_functions(functions)
        , m_name(std::move(name))
        , m_options(options)
    {
    }

    QPointer<Functions> m_functions;
    QString m_name;
    HttpsCallableOptions m_options;
};

// Callable functions of one region, reached over HTTP at a configured base URL: the environment
// variable IVRA_FUNCTIONS_URL, else the preference "ivra_functions_url", else the project's own
// (the cloud backend's). The URL is https://, or http:// to a loopback host only; any other is
// refused (logged) and calls fail as without one. Calls carry the signed-in user's ID token.
class Functions final : public QObject {
    Q_OBJECT
public:
    static constexpr auto kDefaultRegion = "us-central1";
    static constexpr auto kUrlVariable = "IVRA_FUNCTIONS_URL";
    static constexpr auto kUrlPreference = "ivra_functions_url";

    Functions(QString region, Auth *auth, QString projectUrl = {}, QObject *parent = nullptr);

    // The default app's functions in that region.
    [[nodiscard]] static Functions &instance(const QString &region = QString::fromLatin1(kDefaultRegion));

    [[nodiscard]] HttpsCallable httpsCallable(const QString &name, HttpsCallableOptions options = {});
    // The URL of the function of that name; "unavailable" when no base URL is configured (see
    // isMissingFunctionsUrl) or the configured one is refused. Either is logged.
    [[nodiscard]] Result<QUrl> projectFunctionsUrl(const QString &name) const;
    [[nodiscard]] const QString &region() const { return m_region; }
    [[nodiscard]] Auth *auth() const { return m_auth; }

private:
    QString m_region;
    QPointer<Auth> m_auth;
    QString m_projectUrl;
};

// True for the failure of a call made while no functions URL is configured: the screens say the
// server is not set up rather than that the network failed.
[[nodiscard]] bool isMissingFunctionsUrl(const Error &error);

// The failure of a call that got no answer: the server could not be reached or the connection
// broke off ("unavailable"). Any answer, an error status included, is the server's and not this:
// only this is told to the student as a lost connection.
[[nodiscard]] Error callNotAnswered(const QString &message);
[[nodiscard]] bool isCallNotAnswered(const Error &error);

} // namespace ivra::firebase
