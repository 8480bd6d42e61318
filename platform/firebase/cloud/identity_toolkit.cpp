/*
 * Calls the Identity Toolkit accounts service and the secure token service over REST, or an
 * emulator in place of both. call() and refresh() each choose a host, a path and a body format,
 * endpoint() turns host and path into a URL with the API key, and exchange() posts the body. What
 * comes back is either a JSON map or an Error: failures to connect share one network code, while
 * refusals by the service go through accountsError. The key and the emulator setting are fixed at
 * construction, so calls share no changing state.
 */
#include "identity_toolkit.h"

#include "rest_request.h"

#include <firebase/service_bounds.h>

#include <core/text_cap.h>

#include <QUrlQuery>

namespace ivra::firebase {

namespace {

// These are host names for the real services but the first path segment for an emulator, so they
// carry neither scheme nor slash.
const QString kToolkitHost = QStringLiteral("identitytoolkit.googleapis.com");
const QString kSecureTokenHost = QStringLiteral("securetoken.googleapis.com");

// One row of the table: the word the service sends, then the code and message the app's Error gets
// for it. Several service words may share one code.
struct ServiceError {
    const char *service;
    const char *code;
    const char *message;
};

// The service's messages and the codes the client libraries turn them into.
constexpr ServiceError kServiceErrors[] = {
    { "EMAIL_EXISTS", "email-already-in-use", "The email address is already in use by another account." },
    { "EMAIL_NOT_FOUND", "user-not-found",
        "There is no user record corresponding to this identifier. The user may have been deleted." },
    { "USER_NOT_FOUND", "user-not-found",
        "There is no user record corresponding to this identifier. The user may have been deleted." },
    { "INVALID_PASSWORD", "wrong-password", "The password is invalid or the user does not have a password." },
    { "INVALID_LOGIN_CREDENTIALS", "invalid-credential",
        "The supplied auth credential is incorrect, malformed or has expired." },
    { "INVALID_IDP_RESPONSE", "invalid-credential",
        "The supplied auth credential is incorrect, malformed or has expired." },
    { "INVALID_EMAIL", "invalid-email", "The email address is badly formatted." },
    { "MISSING_EMAIL", "invalid-email", "The email address is badly formatted." },
    { "MISSING_PASSWORD", "missing-password", "A non-empty password must be provided." },
    { "WEAK_PASSWORD", "weak-password", "Password should be at least 6 characters" },
    { "TOO_MANY_ATTEMPTS_TRY_LATER", "too-many-requests",
        "Access to this account has been temporarily disabled due to many failed login attempts. Try again later." },
    { "USER_DISABLED", "user-disabled", "The user account has been disabled by an administrator." },
    { "CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "requires-recent-login",
        "This operation is sensitive and requires recent authentication. Log in again before retrying this "
        "request." },
    { "TOKEN_EXPIRED", "user-token-expired", "The user's credential is no longer valid. The user must sign in again." },
    { "INVALID_ID_TOKEN", "invalid-user-token",
        "This user's credential isn't valid for this project. This can happen if the user's token has been "
        "tampered with." },
    { "INVALID_REFRESH_TOKEN", "invalid-user-token",
        "This user's credential isn't valid for this project. This can happen if the user's token has been "
        "tampered with." },
    { "OPERATION_NOT_ALLOWED", "operation-not-allowed", "The given sign-in provider is disabled for this project." },
    { "PASSWORD_LOGIN_DISABLED", "operation-not-allowed", "The given sign-in provider is disabled for this project." },
    { "API_KEY_INVALID", "invalid-api-key", "Your API key is invalid, please check you have copied it correctly." },
};

// setQuery replaces the whole query, so a query already on the URL is dropped and the key is the
// one parameter left.
QUrl withKey(QUrl url, const QString &apiKey)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), apiKey);
    url.setQuery(query);
    return url;
}

} // namespace

Error accountsError(int httpStatus, const QByteArray &body)
{
    // A body that is not JSON leaves the error null and the message empty; the HTTP status then
    // supplies the text at the end.
    const std::optional<Value> parsed = Value::parseJson(QString::fromUtf8(body));
    const Value error = parsed ? (*parsed)["error"] : Value();
    // "WEAK_PASSWORD : Password should be at least 6 characters": the code, then a detail.
    const QString message = capText(error["message"].toString(), kMaxServiceMessageUnits);
    // A message without a space is taken whole. The match below is exact and case-sensitive, and
    // an empty word matches no row. On a match the table's message is used and the service's
    // detail is dropped.
    const QString service = message.section(u' ', 0, 0).trimmed();
    for (const ServiceError &known : kServiceErrors)
        if (service == QLatin1String(known.service))
            return Error { QString::fromLatin1(known.code), QString::fromLatin1(known.message), {} };
    // An unknown word keeps the service's own capped message under "internal-error". A 503 with an
    // HTML page gives "The accounts service answered HTTP 503."
    return Error { QStringLiteral("internal-error"),
        message.isEmpty() ? QStringLiteral("The accounts service answered HTTP %1.").arg(httpStatus) : message, {} };
}

IdentityToolkit::IdentityToolkit(QString apiKey, std::optional<Result<QUrl>> emulator)
    : m_apiKey(std::move(apiKey))
    , m_emulator(std::move(emulator))
{
}

// The emulator setting has three states: absent means the real service over https, an error is
// returned for each call in place of a URL, and a URL stands in for both hosts.
Result<QUrl> IdentityToolkit::endpoint(const QString &host, const QString &path) const
{
    if (!m_emulator)
        return withKey(QUrl(QStringLiteral("https://") + host + path), m_apiKey);
    if (!*m_emulator)
        return m_emulator->error();
    // The first star opens the optional, the second the Result; both were checked above.
    QUrl url = **m_emulator;
    // The emulator tells the services apart by path: an accounts lookup goes to
    // "/identitytoolkit.googleapis.com/v1/accounts:lookup". A path already in the base URL is
    // replaced.
    url.setPath(u'/' + host + path);
    return withKey(url, m_apiKey);
}

namespace {

// Keeps the cause's message but not its code, so callers have one code to test. A refused emulator
// setting is reported this way too.
Error networkFailed(const Error &cause)
{
    return Error { codes::kNetworkRequestFailed, cause.message, {} };
}

// The parameters are taken by value because the coroutine outlives the expressions that made them:
// call() and refresh() pass temporaries and return without waiting.
QCoro::Task<Result<Value>> exchange(Result<QUrl> url, QByteArray contentType, QByteArray body, QString languageCode)
{
    if (!url)
        co_return networkFailed(url.error());
    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Without a language no header is sent; refresh() relies on this by passing an empty code.
    if (!languageCode.isEmpty())
        request.setRawHeader("X-Firebase-Locale", languageCode.toUtf8());
    const Result<RestReply> reply
        = co_await sendRest(QByteArrayLiteral("POST"), request, body, IdentityToolkit::kAnswerTimeoutMs);
    if (!reply)
        co_return networkFailed(reply.error());
    // Success is exactly 200; another status is read as a refusal, even one in the 2xx range.
    if (reply->status != 200)
        co_return accountsError(reply->status, reply->body);
    // Valid JSON that is not an object, such as an array, is refused as well, so a successful
    // result is a map that callers can index by name.
    const std::optional<Value> parsed = Value::parseJson(QString::fromUtf8(reply->body));
    if (!parsed || !parsed->isMap())
        co_return Error { QStringLiteral("internal-error"), QStringLiteral("The accounts service answered no JSON."),
            {} };
    co_return *parsed;
}

} // namespace

// The method name follows the colon directly, so "signUp" posts to "/v1/accounts:signUp".
QCoro::Task<Result<Value>> IdentityToolkit::call(QString method, Value body, QString languageCode) const
{
    return exchange(endpoint(kToolkitHost, QStringLiteral("/v1/accounts:") + method),
        QByteArrayLiteral("application/json"), body.toJsonText().toUtf8(), languageCode);
}

QCoro::Task<Result<Value>> IdentityToolkit::refresh(QString refreshToken) const
{
    // The token service takes a form, not JSON. The token is percent-encoded because a '+', '&' or
    // '=' in it would otherwise change how the form is read.
    const QByteArray form = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refreshToken);
    return exchange(endpoint(kSecureTokenHost, QStringLiteral("/v1/token")),
        QByteArrayLiteral("application/x-www-form-urlencoded"), form, {});
}

} // namespace ivra::firebase
