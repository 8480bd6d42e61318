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
class Auth;
}

namespace ivra::sign_in {

// The account operations, the accounts they act on, and where the onboarding answers wait to be
// written to a new account.
struct SignInServices {
    backend::FirebaseAuthManager &auth;
    firebase::Auth &accounts;
    Preferences &prefs;
    base::FFAppState &state;
};

} // namespace ivra::sign_in
