#pragma once

#include <backend/auth/firebase_auth_manager.h>

#include <firebase/firebase_app.h>

namespace ivra::backend::test {

// The account operations on a test's app, with the sign-in providers of this device.
[[nodiscard]] inline FirebaseAuthManager deviceAuthManager(firebase::FirebaseApp &app)
{
    return { app, makeDeviceGoogleSignInProvider(app), makeDeviceAppleSignInProvider() };
}

} // namespace ivra::backend::test
