/*
 * Runs one Google sign-in through the system browser: it listens on a local port, opens Google's
 * page, waits for the redirect, checks it and trades its code for tokens. An empty result means a
 * cancelled sign-in, which the account manager passes on without a notice, while an error reaches
 * its caller.
 */
#include "desktop_google_sign_in.h"

#include <firebase/cloud/loopback_redirect.h>

#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

Error refused(const QString &message)
{
    return Error { codes::kInvalidCredential, message, {} };
}

} // namespace

DesktopGoogleSignInProvider::DesktopGoogleSignInProvider(DesktopGoogleSignIn setup)
    : GoogleSignInProvider(googleSignInScopes())
    , m_setup(std::move(setup))
{
}

// The app keeps no Google session of its own: each sign-in goes through the browser.
QCoro::Task<Result<void>> DesktopGoogleSignInProvider::signOut()
{
    // Succeeds with nothing to do, since the account manager calls it before each signIn().
    co_return Result<void>();
}

QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> DesktopGoogleSignInProvider::signIn()
{
    // Copied: the provider may go while the browser is open.
    const DesktopGoogleSignIn setup = m_setup;
    const QStringList scopes = this->scopes();
    auto redirect = std::make_unique<firebase::LoopbackRedirect>();
    // Must listen before the page is built, because the page carries the address the browser comes
    // back to.
    if (!redirect->listen())
        co_return Error { codes::kNetworkRequestFailed, QStringLiteral("No local port for the sign-in's answer"), {} };
    const QUrl redirectUri = redirect->redirectUri();
    // The page gets only the challenge; the verifier stays here until the exchange, where it
    // proves that both requests have the same sender.
    const firebase::Pkce pkce = firebase::makePkce();
    const QString state = firebase::makeOAuthState();
    const QUrl page
        = firebase::googleAuthorizationUrl(setup.endpoints, setup.clientId, redirectUri, scopes, state, pkce.challenge);
    // A setup without an openBrowser function fails like a browser that did not open.
    if (!setup.openBrowser || !setup.openBrowser(page)) {
        redirect->close();
        co_return Error { codes::kUnavailable, QStringLiteral("The browser could not be opened"), {} };
    }

    // With the default wait this ends after 5 * 60 * 1000 = 300000 ms at the latest.
    const std::optional<QUrlQuery> answer = co_await redirect->wait(setup.waitMs);
    if (!answer) {
        log(lcBackend(), QStringLiteral("Google sign-in: no answer from the browser"));
        co_return std::optional<GoogleSignInAuthentication>();
    }
    // Tested before the error and the code, so an answer to another request can neither cancel
    // this sign-in nor supply its code.
    if (answer->queryItemValue(QStringLiteral("state")) != state)
        co_return refused(QStringLiteral("The browser's answer was not for this sign-in"));
    if (const QString error = answer->queryItemValue(QStringLiteral("error")); !error.isEmpty()) {
        if (error == u"access_denied")
            co_return std::optional<GoogleSignInAuthentication>();
        co_return refused(QStringLiteral("Google refused the sign-in: ") + error.left(64));
    }
    // Fully decoded, so that "%2F" in the address becomes "/" again before the code is sent on.
    const QString code = answer->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        co_return refused(QStringLiteral("The browser's answer had no code"));
    // The redirect address must be the same one the page was opened with, or the exchange is
    // refused.
    const Result<firebase::GoogleTokens> tokens
        = co_await firebase::exchangeGoogleCode(setup.endpoints, setup.clientId, code, pkce.verifier, redirectUri);
    if (!tokens)
        co_return tokens.error();
    co_return std::optional(GoogleSignInAuthentication { tokens->idToken, tokens->accessToken });
}

} // namespace ivra::backend
