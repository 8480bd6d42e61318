#pragma once

#include <core/log.h>

namespace ivra {

// The app program's log lines; QT_LOGGING_RULES="ivra.host.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcHost, "ivra.host")

} // namespace ivra
