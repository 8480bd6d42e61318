#pragma once

#include <qcoro/qcorotask.h>

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}

namespace ivra::sign_in {

// Writes the onboarding answers kept in prefs and state (and with withName the name) to the
// document of session's signed-in user; returns when done, swallowing failures. Defined with the
// account set-up.
QCoro::Task<> ivraSaveOnboardingProfile(
    const Preferences &prefs, const base::FFAppState &state, const backend::Session *session, bool withName);

} // namespace ivra::sign_in
