#pragma once

#include <core/log.h>

namespace ivra {

// The shell log lines; QT_LOGGING_RULES="ivra.shell.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcShell, "ivra.shell")

} // namespace ivra
