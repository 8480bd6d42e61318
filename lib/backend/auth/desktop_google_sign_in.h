#pragma once

#include "google_sign_in_provider.h"

#include <firebase/cloud/google_oauth.h>

#include <QUrl>

#include <functional>

namespace ivra::backend {

// How long the app waits for the browser to come back: a student who closed it is never heard of.
inline constexpr int kGoogleBrowserWaitMs = 5 * 60 * 1000;

struct DesktopGoogleSignIn {
    QString clientId;
    firebase::GoogleOAuthEndpoints endpoints;
    // Opens the page in the system browser; false when nothing could.
    std::function<bool(const QUrl &)> openBrowser;
    int waitMs = kGoogleBrowserWaitMs;
};

// Google sign-in for a desktop app: the system browser on Google's page (code flow with PKCE and
// a random state), back through a one-shot listener on 127.0.0.1, the code traded for the
// student's tokens. No answer in time, a closed listener or a declined consent is a cancelled
// sign-in (nothing comes back); a state that is not this request's is refused. Codes and tokens
// are never logged.
class DesktopGoogleSignInProvider final : public GoogleSignInProvider {
public:
    explicit DesktopGoogleSignInProvider(DesktopGoogleSignIn setup);

    QCoro::Task<Result<void>> signOut() override;
    QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() override;

private:
    DesktopGoogleSignIn m_setup;
};

} // namespace ivra::backend
