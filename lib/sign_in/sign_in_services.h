#pragma once

namespace ivra {
class Clock;
class Preferences;
} // namespace ivra
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class FirebaseAuthManager;
class Session;
} // namespace ivra::backend
namespace ivra::firebase {
class FirebaseApp;
}
namespace ivra::shell {
class AppStateNotifier;
}
namespace ivra::ui {
class Device;
}

namespace ivra::sign_in {

// The account operations, the app whose accounts and calls they use, where the onboarding
// answers wait to be written to a new account, and the router's memory of where to go after a
// sign-in.
struct SignInServices {
    backend::FirebaseAuthManager &auth;
    firebase::FirebaseApp &firebase;
    Preferences &prefs;
    base::FFAppState &state;
    shell::AppStateNotifier &notifier;
    backend::Session &session; // the signed-in student and their user document
    // The device its pages give feedback on, the clock that dates a new account.
    ui::Device &device;
    const Clock &clock;
};

} // namespace ivra::sign_in
