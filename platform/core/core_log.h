#pragma once

#include <core/log.h>

namespace ivra {

// The core log lines; QT_LOGGING_RULES="ivra.core.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcCore, "ivra.core")

} // namespace ivra
