#pragma once

#include <backend/app_handle.h>
#include <backend/records/users_record.h>

#include <core/stream.h>

#include <QString>

#include <optional>

namespace ivra::backend {

// A device token and the user document it belongs to ("users/" + uid).
struct UserTokenInfo {
    QString userPath;
    QString fcmToken;

    friend bool operator==(const UserTokenInfo &, const UserTokenInfo &) = default;
};

// Once app's messaging is allowed to notify: the device token, then every refreshed one, each
// paired with userPath; empty tokens are dropped. Without permission nothing comes.
[[nodiscard]] Stream<UserTokenInfo> getFcmTokenStream(firebase::FirebaseApp &app, QString userPath);

// Registers app's device token with the signed-in user: each event is one token whose
// "addFcmToken" call has been started (its result is not read). The token stream starts over when
// another user signs in, not when the same user's document changes, and stops while nobody is
// signed in.
[[nodiscard]] Stream<UserTokenInfo> fcmTokenUserStream(
    firebase::FirebaseApp &app, Stream<std::optional<UsersRecord>> users);

} // namespace ivra::backend
