#include "auth_error_text.h"

namespace ivra::backend {

QString authErrorText(const Error &error)
{
    if (error.code == codes::kEmailAlreadyInUse)
        return QStringLiteral("Error: The email is already in use by a different account");
    if (error.code == codes::kInvalidLoginCredentialsRest || error.code == codes::kInvalidLoginCredentials
        || error.code == codes::kInvalidCredential)
        return QStringLiteral("Error: The supplied auth credential is incorrect, malformed or has expired");
    // The service could not be reached (no network, a stalled or refused host): the student's
    // words, not the connection's.
    if (error.code == codes::kNetworkRequestFailed || error.code == codes::kUnavailable
        || error.code == u"deadline-exceeded")
        return QStringLiteral("Couldn't connect. Check your internet and try again.");
    // Without a message the code is the most telling thing left.
    return QStringLiteral("Error: ") + (error.message.isEmpty() ? error.code : error.message);
}

} // namespace ivra::backend
