#pragma once

#include <core/value.h>

#include <optional>

namespace ivra::backend {

// Builders leave out what was not given, so an update changes only the fields named.
template <typename T> void insertPresent(ValueMap &data, const QString &key, const std::optional<T> &value)
{
    if (value)
        data.insert(key, Value(*value));
}

} // namespace ivra::backend
