#pragma once

// A benchmark's input written as a JSON literal in its table.

#include <core/value.h>

#include <QtGlobal>

namespace ivra::bench {

// The literal parsed; a typo in the table stops the run instead of measuring nothing.
inline Value tableJson(const char *json)
{
    std::optional<Value> value = Value::parseJson(QString::fromUtf8(json));
    if (!value)
        qFatal("a benchmark's table holds text that is not JSON: %s", json);
    return std::move(*value);
}

} // namespace ivra::bench
