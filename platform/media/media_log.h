#pragma once

#include <core/log.h>

namespace ivra {

// The media log lines; QT_LOGGING_RULES="ivra.media.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcMedia, "ivra.media")

} // namespace ivra
