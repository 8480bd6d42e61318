#pragma once

#include <core/log.h>

namespace ivra {

// The ui kit log lines; QT_LOGGING_RULES="ivra.ui_kit.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcUiKit, "ivra.ui_kit")

} // namespace ivra
