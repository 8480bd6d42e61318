#pragma once

#include "value.h"

#include <QString>

#include <optional>
#include <utility>

namespace ivra {

// A failure as a value: the service's code ("not-found", "unavailable", ...), a readable
// message and optional details (the callable protocol carries them).
struct Error {
    QString code;
    QString message;
    Value details;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const Error &, const Error &) = default;
};

// The services' codes that callers test for or hand on, named once here.
namespace codes {

inline const QString kInvalidArgument = QStringLiteral("invalid-argument");
inline const QString kNotFound = QStringLiteral("not-found");
inline const QString kInternal = QStringLiteral("internal");
inline const QString kUnavailable = QStringLiteral("unavailable");
inline const QString kDeadlineExceeded = QStringLiteral("deadline-exceeded");
inline const QString kUnauthenticated = QStringLiteral("unauthenticated");

// The account service's.
inline const QString kOperationNotAllowed = QStringLiteral("operation-not-allowed");
inline const QString kAppDeleted = QStringLiteral("app-deleted");
inline const QString kNoCurrentUser = QStringLiteral("no-current-user");
inline const QString kRequiresRecentLogin = QStringLiteral("requires-recent-login");
inline const QString kEmailAlreadyInUse = QStringLiteral("email-already-in-use");
inline const QString kInvalidCredential = QStringLiteral("invalid-credential");
inline const QString kInvalidLoginCredentials = QStringLiteral("invalid-login-credentials");
// The same failure as the accounts REST protocol spells it.
inline const QString kInvalidLoginCredentialsRest = QStringLiteral("INVALID_LOGIN_CREDENTIALS");
inline const QString kUserNotFound = QStringLiteral("user-not-found");
inline const QString kInvalidEmail = QStringLiteral("invalid-email");
inline const QString kTooManyRequests = QStringLiteral("too-many-requests");
inline const QString kNetworkRequestFailed = QStringLiteral("network-request-failed");

} // namespace codes

// Either a value or an Error; errors cross our APIs as values, never as exceptions.
// Two optionals rather than a variant: every Result<T> is a type of its own, and a variant's
// copying and moving cost each file that uses one several times an optional's to compile.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    [[nodiscard]] bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] const T &value() const & { return m_value.value(); }
    [[nodiscard]] T &value() & { return m_value.value(); }
    [[nodiscard]] T &&value() && { return std::move(m_value).value(); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    [[nodiscard]] const Error &error() const { return m_error.value(); }

private:
    std::optional<T> m_value;
    std::optional<Error> m_error;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
    {
    }

    [[nodiscard]] bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    // Like Result<T>'s: a success asked for its error throws instead of reading nothing.
    [[nodiscard]] const Error &error() const { return m_error.value(); }

private:
    std::optional<Error> m_error;
};

} // namespace ivra
