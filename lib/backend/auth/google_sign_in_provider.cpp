#include "google_sign_in_provider.h"

#include "desktop_google_sign_in.h"

#include <firebase/firebase_app.h>

#include <ui/device/device.h>
#include <ui/device/url_launcher.h>

namespace ivra::backend {

namespace {

// The browser flow on the cloud backend with an OAuth client configured; elsewhere there is no
// Google account to sign in with, and it says so. Chosen at each sign-in, as the app may be set
// up after the provider is made.
class DeviceGoogleSignInProvider final : public GoogleSignInProvider {
public:
    using GoogleSignInProvider::GoogleSignInProvider;

    QCoro::Task<Result<void>> signOut() override { co_return Result<void>(); }
    QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() override
    {
        const bool cloud = firebase::FirebaseApp::isInitialized()
            && firebase::FirebaseApp::instance().backend() == firebase::Backend::cloud;
        const QString clientId = cloud ? firebase::FirebaseApp::instance().options().googleClientId : QString();
        if (clientId.isEmpty())
            co_return Error { codes::kOperationNotAllowed,
                QStringLiteral("Google sign-in is not available on this device"), {} };
        DesktopGoogleSignInProvider browser(
            { clientId, {}, [](const QUrl &url) { return ui::device().urlLauncher().launch(url); } });
        co_return co_await browser.signIn();
    }
};

} // namespace

QStringList googleSignInScopes()
{
    return { QStringLiteral("profile"), QStringLiteral("email") };
}

std::shared_ptr<GoogleSignInProvider> makeDeviceGoogleSignInProvider()
{
    return std::make_shared<DeviceGoogleSignInProvider>(googleSignInScopes());
}

} // namespace ivra::backend
