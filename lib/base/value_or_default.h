#pragma once

#include <core/value.h>

#include <QString>

#include <optional>
#include <type_traits>

namespace ivra::base {

// The fallback when the value is absent or an empty text, else the value.
template <typename T> [[nodiscard]] T valueOrDefault(const std::optional<T> &value, T fallback)
{
    if (!value)
        return fallback;
    if constexpr (std::is_same_v<T, QString>) {
        if (value->isEmpty())
            return fallback;
    }
    return *value;
}

[[nodiscard]] inline Value valueOrDefault(const Value &value, Value fallback)
{
    if (value.isNull() || (value.isString() && value.toString().isEmpty()))
        return fallback;
    return value;
}

} // namespace ivra::base
