#pragma once

#include <core/value.h>

#include <optional>

namespace ivra::whiteboard::figures {

// The one reader of numeric figure values: a number as it is (nothing for NaN), a text holding
// a number; anything else gives nothing.
[[nodiscard]] std::optional<double> parseNumber(const Value &value);

} // namespace ivra::whiteboard::figures
