#pragma once

#include <core/log.h>

namespace ivra {

// The backend log lines; QT_LOGGING_RULES="ivra.backend.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcBackend, "ivra.backend")

} // namespace ivra
