#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ivra {

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits in scientific form: "d.ddde±x".
    char buffer[64];
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    const std::string sci(buffer, end);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits

    std::string out = value < 0 ? "-" : "";
    // Appends only: GCC 12 at -O3 misreads `"." + std::string` (an insert at the front) as an
    // overflow and stops the Release build.
    if (k <= n && n <= 21) {
        out.append(digits).append(size_t(n - k), '0').append(".0");
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, size_t(n)).append(1, '.').append(digits, size_t(n));
    } else if (-6 < n && n <= 0) {
        out.append("0.").append(size_t(-n), '0').append(digits);
    } else {
        const int e = n - 1;
        out.append(digits, 0, 1);
        if (k > 1)
            out.append(1, '.').append(digits, 1);
        out.append(e < 0 ? "e-" : "e+").append(std::to_string(std::abs(e)));
    }
    return QString::fromLatin1(out);
}

} // namespace ivra
