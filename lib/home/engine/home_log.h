#pragma once

#include <core/log.h>

namespace ivra {

// The home log lines; QT_LOGGING_RULES="ivra.home.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcHome, "ivra.home")

} // namespace ivra
