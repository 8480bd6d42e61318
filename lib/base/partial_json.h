#pragma once

#include <core/value.h>

#include <QString>

#include <optional>

namespace ivra::base {

// Tolerant reader of JSON that is still being streamed: closes an open string and the open
// brackets, drops the last (possibly unfinished) member and decodes the rest. It drops the last
// member of complete JSON too, so callers decode normally first and come here when that fails.
// Gives a map or a list, or absent.
[[nodiscard]] std::optional<Value> parsePartialJson(const QString &text);

// The fallbacks used when the repaired text still does not decode.
[[nodiscard]] ValueMap parsePartialObject(const QString &text);
[[nodiscard]] ValueList parsePartialArray(const QString &text);
[[nodiscard]] Value parseValue(const QString &text);

} // namespace ivra::base
