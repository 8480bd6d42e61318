#pragma once

#include <core/value.h>

#include <QString>

namespace ivra::firebase {

// The signed-in account as the streams and currentUser() report it: a snapshot, refreshed by
// the account operations and reload().
struct User {
    QString uid;
    QString email;
    QString displayName; // empty when the account has none
    bool emailVerified = false;
    Timestamp creationTime;
    Timestamp lastSignInTime;

    friend bool operator==(const User &, const User &) = default;
};

} // namespace ivra::firebase
