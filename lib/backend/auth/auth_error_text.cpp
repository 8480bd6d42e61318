/*
 * Turns an error into the one sentence a student reads. The code is compared first with those that
 * have a fixed text, then with those of an unreached service, and the error's own message serves
 * only when neither matches.
 */
#include "auth_error_text.h"

#include <i18n/text_pick.h>

namespace ivra::backend {

QString authErrorText(const Error &error)
{
    // With code "user-disabled" and no message, for example, the tests below all fail and the
    // result is "Error: user-disabled".
    if (error.code == codes::kEmailAlreadyInUse)
        return QStringLiteral("Error: The email is already in use by a different account");
    if (error.code == codes::kInvalidLoginCredentialsRest || error.code == codes::kInvalidLoginCredentials
        || error.code == codes::kInvalidCredential)
        return QStringLiteral("Error: The supplied auth credential is incorrect, malformed or has expired");
    if (isUnreachedService(error))
        return unreachedServiceText();
    // Without a message the code is the most telling thing left.
    return QStringLiteral("Error: ") + (error.message.isEmpty() ? error.code : error.message);
}

bool isUnreachedService(const Error &error)
{
    // A code added here also changes authErrorText, which then drops the error's message for the
    // text below.
    return error.code == codes::kNetworkRequestFailed || error.code == codes::kUnavailable
        || error.code == u"deadline-exceeded";
}

QString unreachedServiceText()
{
    // The texts carry no language tag, so their order must stay the one ivraPick expects.
    return i18n::ivraPick({
        QStringLiteral("Can’t reach the server right now. Please try again."),
        QStringLiteral("تعذر الوصول إلى الخادم الآن. يرجى المحاولة مرة أخرى."),
        QStringLiteral("No se puede conectar con el servidor ahora. Inténtalo de nuevo."),
        QStringLiteral("Impossible de joindre le serveur pour l’instant. Réessaie."),
        QStringLiteral("अभी सर्वर से जुड़ नहीं पा रहे। कृपया फिर से कोशिश करें।"),
        QStringLiteral("目前無法連線到伺服器，請再試一次。"),
        QStringLiteral("Şu anda sunucuya ulaşılamıyor. Lütfen tekrar dene."),
        QStringLiteral("Der Server ist gerade nicht erreichbar. Bitte versuche es noch einmal."),
    });
}

} // namespace ivra::backend
