#pragma once

#include <QString>

#include <optional>

namespace ivra::backend {

// What the app knows of an account; each field is absent when the account has none.
struct AuthUserInfo {
    std::optional<QString> uid;
    std::optional<QString> email;
    std::optional<QString> displayName;

    friend bool operator==(const AuthUserInfo &, const AuthUserInfo &) = default;
};

} // namespace ivra::backend
