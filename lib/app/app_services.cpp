#include "app_services.h"

#include <backend/auth/firebase_auth_manager.h>
#include <base/app_state.h>
#include <home/home_store.h>
#include <shell/router/app_state_notifier.h>

#include <core/preferences.h>
#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <ui/device/device.h>

namespace ivra::app {

AppServices appServices()
{
    return {
        .prefs = Preferences::instance(),
        .state = base::FFAppState::instance(),
        .notifier = shell::AppStateNotifier::instance(),
        .auth = backend::FirebaseAuthManager::instance(),
        .haptics = ui::device().haptics(),
    };
}

onboarding::OnboardingServices onboardingServices()
{
    const AppServices services = appServices();
    return { services.prefs, services.state, services.haptics };
}

account::AccountServices accountServices()
{
    const AppServices services = appServices();
    return { services.prefs, services.state, services.auth, services.notifier, firebase::FirebaseApp::instance() };
}

home::HomeServices homeServices()
{
    const AppServices services = appServices();
    return { services.prefs, services.state, home::HomeStore::instance() };
}

sign_in::SignInServices signInServices()
{
    const AppServices services = appServices();
    return { services.auth, firebase::Auth::instance(), services.prefs, services.state };
}

} // namespace ivra::app
