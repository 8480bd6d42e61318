/*
 * Answers a Sign in with Apple request with a refusal and no dialog, behind the interface the
 * account manager calls.
 */
#include "apple_sign_in_provider.h"

namespace ivra::backend {

namespace {

class DeviceAppleSignInProvider final : public AppleSignInProvider {
public:
    QCoro::Task<Result<AppleIdCredential>> getCredential(QList<AppleIdAuthorizationScope>, QString) override
    {
        // This code makes fromProvider show the text; with another it would go to the caller.
        co_return Error { codes::kOperationNotAllowed,
            QStringLiteral("Sign in with Apple is not available on this device"), {} };
    }
};

} // namespace

std::shared_ptr<AppleSignInProvider> makeDeviceAppleSignInProvider()
{
    return std::make_shared<DeviceAppleSignInProvider>();
}

} // namespace ivra::backend
