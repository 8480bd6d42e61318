/*
 * Turns an environment variable into one of three outcomes: nothing when it is unset or blank, an
 * http URL on this machine, or a logged "unavailable" error.
 */
#include "emulator_host.h"

#include <firebase/loopback.h>

#include <firebase/firebase_log.h>

namespace ivra::firebase {

std::optional<Result<QUrl>> emulatorBaseUrl(const char *variable)
{
    const QString host = qEnvironmentVariable(variable).trimmed();
    if (host.isEmpty())
        return std::nullopt;
    const QUrl url(QStringLiteral("http://") + host, QUrl::StrictMode);
    // The port must be written out: port() is -1 without one, so "localhost" is refused and
    // "localhost:8080" passes. A trailing slash is refused too, because it makes the path
    // non-empty.
    if (url.isValid() && !url.host().isEmpty() && url.port() > 0 && url.path().isEmpty() && url.userInfo().isEmpty()
        && isLoopbackHost(url.host()))
        return Result<QUrl>(url);
    const QString refusal = QStringLiteral("The emulator host \"%1\" from %2 is refused: only host:port on this "
                                           "machine (localhost, 127.0.0.1, ::1) is accepted. The service is "
                                           "unavailable until it is fixed.")
                                .arg(host, QString::fromLatin1(variable));
    log(lcFirebase(), refusal);
    return Result<QUrl>(Error { codes::kUnavailable, refusal, {} });
}

} // namespace ivra::firebase
