#pragma once

#include <core/value.h>

#include <QString>

#include <optional>
#include <vector>

namespace ivra::whiteboard::figures {

// A short axis or value label: fixed decimals by size, trailing zeros trimmed, "k" from ten
// thousand and "M" from a million; empty for a number that is not finite.
[[nodiscard]] QString figFmtNum(double value);
// Fixed decimals of the exact double, halves rounded away from zero.
[[nodiscard]] QString fgFixed(double value, int decimals);
// A decimal text without its trailing zeros (and then without a trailing point).
[[nodiscard]] QString fgTrimZeros(const QString &text);
// 1, 2 or 5 times a power of ten, the smallest of them not below span / max(1, target).
[[nodiscard]] double figNiceStep(double span, double target);
// The multiples of step from low to high, at most 60 of them.
[[nodiscard]] std::vector<double> figTicks(double low, double high, double step);
// A finite number read with parseNumber, or nothing.
[[nodiscard]] std::optional<double> fgFiniteNum(const Value &value);

} // namespace ivra::whiteboard::figures
