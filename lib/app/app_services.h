#pragma once

#include <onboarding/flow/onboarding_flow.h>

namespace ivra::app {

// The services the features' logic is given, built from the app's shared instances: only the app
// reaches for those.
[[nodiscard]] onboarding::OnboardingServices onboardingServices();

} // namespace ivra::app
