#pragma once

#include "base_auth_user.h"

#include <firebase/user.h>

#include <QPointer>

#include <optional>

namespace ivra::firebase {
class Auth;
}

namespace ivra::backend {

// The app's account over the cloud layer's user; signed out when it holds no user. It keeps the
// accounts service that reported it, which alone can delete it.
class IvraAIFirebaseUser final : public BaseAuthUser {
public:
    IvraAIFirebaseUser(std::optional<firebase::User> user, firebase::Auth *accounts);

    [[nodiscard]] static std::shared_ptr<const IvraAIFirebaseUser> fromFirebaseUser(
        std::optional<firebase::User> user, firebase::Auth *accounts = nullptr);
    // The user a sign-in (a "user credential") produced.
    [[nodiscard]] static std::shared_ptr<const IvraAIFirebaseUser> fromUserCredential(
        firebase::User user, firebase::Auth *accounts);

    [[nodiscard]] bool loggedIn() const override { return m_user.has_value(); }
    [[nodiscard]] AuthUserInfo authUserInfo() const override;
    [[nodiscard]] QCoro::Task<Result<void>> deleteUser() const override;

    // The account as the cloud layer reported it (creation time, verification).
    [[nodiscard]] const std::optional<firebase::User> &user() const { return m_user; }

private:
    std::optional<firebase::User> m_user;
    QPointer<firebase::Auth> m_accounts;
};

} // namespace ivra::backend
