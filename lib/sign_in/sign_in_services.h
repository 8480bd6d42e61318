#pragma once

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class FirebaseAuthManager;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::sign_in {

// The account operations, the app whose accounts and calls they use, and where the onboarding
// answers wait to be written to a new account.
struct SignInServices {
    backend::FirebaseAuthManager &auth;
    firebase::FirebaseApp &firebase;
    Preferences &prefs;
    base::FFAppState &state;
};

} // namespace ivra::sign_in
