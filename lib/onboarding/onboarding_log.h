#pragma once

#include <core/log.h>

namespace ivra {

// The onboarding log lines; QT_LOGGING_RULES="ivra.onboarding.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcOnboarding, "ivra.onboarding")

} // namespace ivra
