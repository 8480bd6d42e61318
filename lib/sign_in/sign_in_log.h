#pragma once

#include <core/log.h>

namespace ivra {

// The sign in log lines; QT_LOGGING_RULES="ivra.sign_in.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcSignIn, "ivra.sign_in")

} // namespace ivra
