#pragma once

#include <core/log.h>

namespace ivra {

// The firebase log lines; QT_LOGGING_RULES="ivra.firebase.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcFirebase, "ivra.firebase")

} // namespace ivra
