/*
 * Decides at the moment of sign-in, not at construction, whether Google sign-in can run, and hands
 * over to a browser flow when it can. The factory fixes the scopes and returns the provider
 * through its base interface. The app is held as a handle, so signIn notices when it has been
 * closed since. No sign-in state is kept between calls, so signOut has nothing to undo and
 * succeeds.
 */
#include "google_sign_in_provider.h"

#include "desktop_google_sign_in.h"

#include <backend/app_handle.h>

namespace ivra::backend {

namespace {

// The browser flow on the cloud backend with an OAuth client configured; elsewhere there is no
// Google account to sign in with, and it says so.
class DeviceGoogleSignInProvider final : public GoogleSignInProvider {
public:
    DeviceGoogleSignInProvider(
        QStringList scopes, firebase::FirebaseApp &app, std::function<bool(const QUrl &)> openBrowser)
        : GoogleSignInProvider(std::move(scopes))
        , m_app(&app)
        , m_openBrowser(std::move(openBrowser))
    {
    }

    QCoro::Task<Result<void>> signOut() override { co_return Result<void>(); }
    QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() override
    {
        // A closed app, another backend and a missing client id all leave clientId empty and so
        // share one error.
        const bool cloud = m_app && m_app->backend() == firebase::Backend::cloud;
        const QString clientId = cloud ? m_app->options().googleClientId : QString();
        if (clientId.isEmpty())
            co_return Error { codes::kOperationNotAllowed,
                QStringLiteral("Google sign-in is not available on this device"), {} };
        // This local lives in the coroutine's frame, so it outlasts the awaited flow; returning
        // its task unawaited would destroy it first.
        DesktopGoogleSignInProvider browser({ clientId, {}, m_openBrowser });
        co_return co_await browser.signIn();
    }

private:
    AppHandle m_app;
    std::function<bool(const QUrl &)> m_openBrowser;
};

} // namespace

QStringList googleSignInScopes()
{
    return { QStringLiteral("profile"), QStringLiteral("email") };
}

std::shared_ptr<GoogleSignInProvider> makeDeviceGoogleSignInProvider(
    firebase::FirebaseApp &app, std::function<bool(const QUrl &)> openBrowser)
{
    return std::make_shared<DeviceGoogleSignInProvider>(googleSignInScopes(), app, std::move(openBrowser));
}

} // namespace ivra::backend
