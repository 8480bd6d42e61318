#pragma once

#include <core/log.h>

namespace ivra {

// The solve log lines; QT_LOGGING_RULES="ivra.solve.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcSolve, "ivra.solve")

} // namespace ivra
