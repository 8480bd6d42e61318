#include "google_sign_in_provider.h"

namespace ivra::backend {

namespace {

class DeviceGoogleSignInProvider final : public GoogleSignInProvider {
public:
    using GoogleSignInProvider::GoogleSignInProvider;

    QCoro::Task<Result<void>> signOut() override { co_return Result<void>(); }
    QCoro::Task<Result<std::optional<GoogleSignInAuthentication>>> signIn() override
    {
        co_return Error { codes::kOperationNotAllowed, QStringLiteral("Google sign-in is not available on this device"),
            {} };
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
