#pragma once

#include <core/log.h>

namespace ivra {

// The i18n log lines; QT_LOGGING_RULES="ivra.i18n.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcI18n, "ivra.i18n")

} // namespace ivra
