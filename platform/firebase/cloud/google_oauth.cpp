/*
 * Runs the client side of Google's OAuth 2.0 code flow with a proof key. A caller makes a verifier
 * with its challenge and a state, and opens the authorization URL, which carries the challenge and
 * the state but not the verifier. The code that comes back is then posted with that same verifier
 * to the token endpoint, and the answer is read into tokens or an error. Nothing is stored between
 * the steps, so the caller has to hold the verifier, the state and the redirect URI until the
 * exchange.
 */
#include "google_oauth.h"

#include "rest_request.h"

#include <firebase/service_bounds.h>

#include <core/text_cap.h>
#include <core/value.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace ivra::firebase {

namespace {

constexpr int kVerifierBytes = 32; // 43 characters, the least the protocol allows
// 16 random bytes come out of randomToken as 22 characters.
constexpr int kStateBytes = 16;

// URL-safe Base64 without padding uses letters, digits, '-' and '_', so the token goes into a
// query or a form unchanged. It takes 4 characters for each 3 bytes, rounded up.
QString randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

Error refused(const QString &message)
{
    return Error { codes::kInvalidCredential, message, {} };
}

} // namespace

Pkce makePkce()
{
    Pkce pkce;
    pkce.verifier = randomToken(kVerifierBytes);
    pkce.challenge = pkceChallenge(pkce.verifier);
    return pkce;
}

QString pkceChallenge(const QString &verifier)
{
    // The hash is taken over the verifier's text, not the random bytes behind it, because the text
    // is what the service receives and hashes to compare.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString makeOAuthState()
{
    return randomToken(kStateBytes);
}

QUrl googleAuthorizationUrl(const GoogleOAuthEndpoints &endpoints, const QString &clientId, const QUrl &redirectUri,
    const QStringList &scopes, const QString &state, const QString &challenge)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri.toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // "openid" goes first because googleTokensFrom fails without an ID token, which Google sends
    // for that scope. Scopes "email" and "profile" give "openid email profile".
    query.addQueryItem(QStringLiteral("scope"), (QStringList { QStringLiteral("openid") } + scopes).join(u' '));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("code_challenge"), challenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    QUrl url = endpoints.authorization;
    url.setQuery(query);
    return url;
}

QCoro::Task<Result<GoogleTokens>> exchangeGoogleCode(
    GoogleOAuthEndpoints endpoints, QString clientId, QString code, QString verifier, QUrl redirectUri)
{
    QByteArray form;
    for (const auto &[key, value] : { std::pair { "grant_type", QStringLiteral("authorization_code") },
             std::pair { "code", code }, std::pair { "client_id", clientId }, std::pair { "code_verifier", verifier },
             std::pair { "redirect_uri", redirectUri.toString() } }) {
        if (!form.isEmpty())
            form += '&';
        form += QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QNetworkRequest request(endpoints.token);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const Result<RestReply> reply = co_await sendRest(QByteArrayLiteral("POST"), request, form);
    // Only a missing reply is a network failure; a reply with an error status goes on to
    // googleTokensFrom.
    if (!reply)
        co_return Error { codes::kNetworkRequestFailed, QStringLiteral("The sign-in service did not answer"), {} };
    co_return googleTokensFrom(reply->status, reply->body);
}

Result<GoogleTokens> googleTokensFrom(int status, const QByteArray &body)
{
    // A body that is not JSON becomes a null Value, so the status is still what decides the
    // outcome.
    const Value json = Value::parseJson(body).value_or(Value());
    if (status != 200)
        return refused(QStringLiteral("The sign-in service refused the code (%1 %2)")
                           .arg(status)
                           .arg(capText(json[QStringLiteral("error")].toString(), kMaxServiceMessageUnits)));
    GoogleTokens tokens { json[QStringLiteral("id_token")].toString(),
        json[QStringLiteral("access_token")].toString() };
    // The ID token is required even with status 200; an empty access token is passed on as it is.
    if (tokens.idToken.isEmpty())
        return refused(QStringLiteral("The sign-in service sent no ID token"));
    return tokens;
}

} // namespace ivra::firebase
