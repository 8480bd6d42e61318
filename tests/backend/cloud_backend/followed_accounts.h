#pragma once

#include <backend/auth/auth_util.h>
#include <backend/auth/session.h>

#include <firebase/firebase_app.h>

#include <core/preferences.h>

// The app's account stream, followed as the app follows it, so that a sign-in reaches the session.
[[nodiscard]] inline ivra::Subscription followAccounts()
{
    return ivra::backend::ivraAIFirebaseUserStream(
        ivra::firebase::FirebaseApp::instance(), ivra::Preferences::instance(), ivra::backend::Session::instance())
        .listen([](const ivra::backend::BaseAuthUserPtr &) {});
}
