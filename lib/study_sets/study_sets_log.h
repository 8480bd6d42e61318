#pragma once

#include <core/log.h>

namespace ivra {

// The study sets log lines; QT_LOGGING_RULES="ivra.study_sets.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcStudySets, "ivra.study_sets")

} // namespace ivra
