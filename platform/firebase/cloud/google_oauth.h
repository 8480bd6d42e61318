#pragma once

#include <core/error.h>

#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

// Where Google's OAuth 2.0 service for installed apps takes the student and the code.
struct GoogleOAuthEndpoints {
    QUrl authorization { QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth") };
    QUrl token { QStringLiteral("https://oauth2.googleapis.com/token") };
};

// Proof key for the code exchange (S256): the verifier stays in the app, the challenge goes
// into the browser, so a code caught on its way back is worth nothing to anyone else.
struct Pkce {
    QString verifier;
    QString challenge;
};

// A fresh verifier from the system's secure random source, and its challenge.
[[nodiscard]] Pkce makePkce();
// BASE64URL(SHA-256(verifier)) without padding.
[[nodiscard]] QString pkceChallenge(const QString &verifier);
// An unguessable value that ties the browser's answer to this request.
[[nodiscard]] QString makeOAuthState();

// The page the browser opens: the code flow for clientId, back to redirectUri.
[[nodiscard]] QUrl googleAuthorizationUrl(const GoogleOAuthEndpoints &endpoints, const QString &clientId,
    const QUrl &redirectUri, const QStringList &scopes, const QString &state, const QString &challenge);

struct GoogleTokens {
    QString idToken;
    QString accessToken;
};

// Trades the code for the student's tokens. The service's refusal is "invalid-credential", no
// answer "network-request-failed".
[[nodiscard]] QCoro::Task<Result<GoogleTokens>> exchangeGoogleCode(
    GoogleOAuthEndpoints endpoints, QString clientId, QString code, QString verifier, QUrl redirectUri);
// The token endpoint's answer read.
[[nodiscard]] Result<GoogleTokens> googleTokensFrom(int status, const QByteArray &body);

} // namespace ivra::firebase
