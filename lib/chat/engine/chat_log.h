#pragma once

#include <core/log.h>

namespace ivra {

// The chat log lines; QT_LOGGING_RULES="ivra.chat.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcChat, "ivra.chat")

} // namespace ivra
