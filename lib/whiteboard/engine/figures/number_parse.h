#pragma once

#include <core/value.h>

#include <optional>

namespace ivra::whiteboard::figures {

// The one reader of numeric figure values: a number, or a text holding a constant expression
// ("3/4", "2pi", "sqrt(2)"). Nothing for NaN, an expression in x, or anything else.
[[nodiscard]] std::optional<double> parseNumber(const Value &value);

} // namespace ivra::whiteboard::figures
