#pragma once

#include <core/log.h>

namespace ivra {

// The app log lines; QT_LOGGING_RULES="ivra.app.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcApp, "ivra.app")

} // namespace ivra
