#include "app_services.h"

#include <base/app_state.h>

#include <core/preferences.h>
#include <ui/device/device.h>

namespace ivra::app {

onboarding::OnboardingServices onboardingServices()
{
    return { Preferences::instance(), base::FFAppState::instance(), ui::device().haptics() };
}

} // namespace ivra::app
