#pragma once

#include <core/log.h>

namespace ivra::base {

// The base log lines; QT_LOGGING_RULES="ivra.base.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcBase, "ivra.base")

} // namespace ivra::base
