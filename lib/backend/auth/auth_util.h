#pragma once

#include "base_auth_user.h"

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

// The process-wide account and user document, written only by the streams below.

// The last account ivraAIFirebaseUserStream announced; null before the first announcement.
[[nodiscard]] BaseAuthUserPtr currentUser();
// The last user document authenticatedUserStream announced; absent while signed out.
[[nodiscard]] const std::optional<UsersRecord> &currentUserDocument();

[[nodiscard]] bool loggedIn();
// Empty when signed out.
[[nodiscard]] QString currentUserUid();
// The user document's value first, then the account's, else empty.
[[nodiscard]] QString currentUserEmail();
[[nodiscard]] QString currentUserDisplayName();
// The user's document in "users"; absent when signed out.
[[nodiscard]] std::optional<firebase::DocumentRef> currentUserReference();

// One account per sign-in change of app's accounts. A change to no account while nobody is signed
// in waits a second and is dropped when another change comes first: at start-up the first
// "nobody" report would otherwise flash the signed-out screens before a restored sign-in arrives.
// Each announced account gets the verified e-mail change prefs keep for it.
[[nodiscard]] Stream<BaseAuthUserPtr> ivraAIFirebaseUserStream(firebase::FirebaseApp &app, Preferences &prefs);

// The live document of the user signed in to app (absent while signed out); read errors are
// dropped, so it keeps its last value. Each stream follows the accounts and the document itself:
// share one.
[[nodiscard]] Stream<std::optional<UsersRecord>> authenticatedUserStream(firebase::FirebaseApp &app);
// Notifies after every user document authenticatedUserStream announces, once
// currentUserDocument() holds it.
[[nodiscard]] ChangeNotifier &currentUserDocumentChanged();

// The signed-in account's ID token after every token change of accounts (absent when signed out
// or unreadable); listening keeps the token fresh for the proxy call.
[[nodiscard]] Stream<std::optional<QString>> jwtTokenStream(firebase::Auth &accounts);

} // namespace ivra::backend
