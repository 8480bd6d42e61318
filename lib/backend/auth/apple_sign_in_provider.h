#pragma once

#include <core/error.h>

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::backend {

enum class AppleIdAuthorizationScope { email, fullName };

// What Sign in with Apple hands over. Names come only with the first authorisation.
struct AppleIdCredential {
    QString identityToken;
    QString authorizationCode;
    std::optional<QString> givenName;
    std::optional<QString> familyName;
};

// The Sign in with Apple dialog. A provider that cannot run here answers
// "operation-not-allowed", which the sign-in shows like an account error; other errors (the
// user closed the dialog) reach the caller.
class AppleSignInProvider {
public:
    virtual ~AppleSignInProvider() = default;

    // hashedNonce: the lower-case hex SHA-256 of the raw nonce the account service will check.
    [[nodiscard]] virtual QCoro::Task<Result<AppleIdCredential>> getCredential(
        QList<AppleIdAuthorizationScope> scopes, QString hashedNonce)
        = 0;
};

// The provider of this device: there is no Sign in with Apple on the desktop, so it says so.
[[nodiscard]] std::shared_ptr<AppleSignInProvider> makeDeviceAppleSignInProvider();

} // namespace ivra::backend
