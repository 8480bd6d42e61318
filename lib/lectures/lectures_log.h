#pragma once

#include <core/log.h>

namespace ivra {

// The lectures log lines; QT_LOGGING_RULES="ivra.lectures.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcLectures, "ivra.lectures")

} // namespace ivra
