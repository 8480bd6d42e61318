#pragma once

#include "base_auth_user.h"

#include <firebase/user.h>

#include <optional>

namespace ivra::backend {

// The app's account over the cloud layer's user; signed out when it holds no user.
class IvraAIFirebaseUser final : public BaseAuthUser {
public:
    explicit IvraAIFirebaseUser(std::optional<firebase::User> user)
        : m_user(std::move(user))
    {
    }

    [[nodiscard]] static std::shared_ptr<const IvraAIFirebaseUser> fromFirebaseUser(std::optional<firebase::User> user);
    // The user a sign-in (a "user credential") produced.
    [[nodiscard]] static std::shared_ptr<const IvraAIFirebaseUser> fromUserCredential(firebase::User user);

    [[nodiscard]] bool loggedIn() const override { return m_user.has_value(); }
    [[nodiscard]] AuthUserInfo authUserInfo() const override;
    [[nodiscard]] QCoro::Task<Result<void>> deleteUser() const override;

    // The account as the cloud layer reported it (creation time, verification).
    [[nodiscard]] const std::optional<firebase::User> &user() const { return m_user; }

private:
    std::optional<firebase::User> m_user;
};

} // namespace ivra::backend
