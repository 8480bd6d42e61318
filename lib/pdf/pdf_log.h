#pragma once

#include <core/log.h>

namespace ivra {

// The pdf log lines; QT_LOGGING_RULES="ivra.pdf.info=false" silences them.
inline Q_LOGGING_CATEGORY(lcPdf, "ivra.pdf")

} // namespace ivra
