#pragma once

#include <QString>

namespace ivra {

// Number to text by the original language's rules: the shortest text that reads back as the
// same double, fixed notation from 1e-6 up to below 1e21 with ".0" on whole numbers ("3.0",
// "0.1", "-0.0"), exponent notation outside it ("1e+21", "1.5e-7"), "NaN", "Infinity".
[[nodiscard]] QString numberText(double value);
[[nodiscard]] QString numberText(qint64 value);
[[nodiscard]] inline QString numberText(int value)
{
    return numberText(qint64(value));
}

} // namespace ivra
