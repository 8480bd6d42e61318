#pragma once

#include <backend/auth/firebase_auth_manager.h>

#include <firebase/firebase_app.h>

#include <core/clock.h>

#include <QUrl>

namespace ivra::backend::test {

// The account operations on a test's app and clock, with the sign-in providers of this device
// (and a browser that opens nothing).
[[nodiscard]] inline FirebaseAuthManager deviceAuthManager(firebase::FirebaseApp &app, const Clock &clock)
{
    return { app, makeDeviceGoogleSignInProvider(app, [](const QUrl &) { return false; }),
        makeDeviceAppleSignInProvider(), clock };
}

} // namespace ivra::backend::test
