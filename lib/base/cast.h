#pragma once

#include <core/value.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace ivra::base {

// Numbers read from the store or from JSON may come back as the other numeric kind: an integer
// where a double is wanted, or a whole double (3.0) where an integer is wanted. Anything else is
// returned unchanged for the caller's own type check.
template <typename T> [[nodiscard]] Value castToType(const Value &value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (value.isInt())
            return Value(double(value.toInt()));
    } else if constexpr (std::is_integral_v<T>) {
        if (value.isDouble()) {
            const double d = value.toDouble();
            // 2^63 itself is not representable as qint64, hence the strict upper bound.
            constexpr double kLimit = 9223372036854775808.0;
            if (std::isfinite(d) && d == std::trunc(d) && d >= -kLimit && d < kLimit)
                return Value(qint64(d));
        }
    }
    return value;
}

} // namespace ivra::base
