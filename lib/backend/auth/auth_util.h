#pragma once

#include "base_auth_user.h"
#include "session.h"

#include <backend/records/users_record.h>

#include <firebase/firestore/document_ref.h>

#include <core/change_notifier.h>
#include <core/stream.h>

#include <QString>

#include <optional>

namespace ivra {
class Preferences;
}
namespace ivra::firebase {
class Auth;
class FirebaseApp;
} // namespace ivra::firebase

namespace ivra::backend {

// One account per sign-in change of app's accounts. A change to no account while nobody is signed
// in waits a second and is dropped when another change comes first: at start-up the first
// "nobody" report would otherwise flash the signed-out screens before a restored sign-in arrives.
// Each announced account gets the verified e-mail change prefs keep for it, and becomes session's user.
[[nodiscard]] Stream<BaseAuthUserPtr> ivraAIFirebaseUserStream(
    firebase::FirebaseApp &app, Preferences &prefs, Session &session);

// The live document of the user signed in to app (absent while signed out); read errors are
// dropped, so it keeps its last value. Each stream follows the accounts and the document itself:
// share one. Each document becomes session's, and session notifies documentChanged() after it.
[[nodiscard]] Stream<std::optional<UsersRecord>> authenticatedUserStream(firebase::FirebaseApp &app, Session &session);

// The signed-in account's ID token after every token change of accounts (absent when signed out
// or unreadable); listening keeps the token fresh for the proxy call.
[[nodiscard]] Stream<std::optional<QString>> jwtTokenStream(firebase::Auth &accounts);

} // namespace ivra::backend
