#pragma once

#include <ui_kit/math/math_text.h>

#include "support/qt_printers.h"

#include <QString>

namespace ivra::kit::math_test {

struct MathCase {
    const char *source; // UTF-8
    const char *expected;
};

inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// The plain conversion of a formula that is certainly a math span.
inline QString formula(const char *source)
{
    return ivraMathPlain(QStringLiteral("\\(") + u8(source) + QStringLiteral("\\)"));
}

} // namespace ivra::kit::math_test
