#pragma once

#include <qcoro/qcorotask.h>

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}

namespace ivra::sign_in {

// Writes the onboarding answers kept in prefs and state (and with withName the name) to the
// signed-in user's document; returns when done, swallowing failures. Defined with the account
// set-up.
QCoro::Task<> ivraSaveOnboardingProfile(const Preferences &prefs, const base::FFAppState &state, bool withName);

} // namespace ivra::sign_in
