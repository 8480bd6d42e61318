#pragma once

#include "auth_user_info.h"

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace ivra::backend {

// The signed-in account as the app sees it, whatever service holds it.
class BaseAuthUser {
public:
    virtual ~BaseAuthUser() = default;

    [[nodiscard]] virtual bool loggedIn() const = 0;
    [[nodiscard]] virtual AuthUserInfo authUserInfo() const = 0;
    // Deletes the account itself; the account service's error when it refuses.
    [[nodiscard]] virtual QCoro::Task<Result<void>> deleteUser() const = 0;

    [[nodiscard]] std::optional<QString> uid() const { return authUserInfo().uid; }
    [[nodiscard]] std::optional<QString> email() const { return authUserInfo().email; }
    [[nodiscard]] std::optional<QString> displayName() const { return authUserInfo().displayName; }
};

// Shared because one wrapper is announced to every listener and kept as the current one.
using BaseAuthUserPtr = std::shared_ptr<const BaseAuthUser>;

} // namespace ivra::backend
