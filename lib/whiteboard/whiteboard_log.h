#pragma once

#include <core/log.h>

namespace ivra {

// The whiteboard log lines; QT_LOGGING_RULES="ivra.whiteboard.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcWhiteboard, "ivra.whiteboard")

} // namespace ivra
