#pragma once

#include <qcoro/qcorotask.h>

namespace ivra::sign_in {

// Writes the onboarding answers (and with withName the name) to the signed-in user's document;
// returns when done, swallowing failures. Defined with the account set-up.
QCoro::Task<> ivraSaveOnboardingProfile(bool withName);

} // namespace ivra::sign_in
