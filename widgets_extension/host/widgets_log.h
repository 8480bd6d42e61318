#pragma once

#include <core/log.h>

namespace ivra {

// The home-screen widgets program's log lines; QT_LOGGING_RULES="ivra.widgets.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcWidgets, "ivra.widgets")

} // namespace ivra
