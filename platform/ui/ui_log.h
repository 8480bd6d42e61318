#pragma once

#include <core/log.h>

namespace ivra {

// The ui log lines; QT_LOGGING_RULES="ivra.ui.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcUi, "ivra.ui")

} // namespace ivra
