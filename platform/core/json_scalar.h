#pragma once

#include "value.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace ivra {

// What an unsigned JSON integer past qint64 becomes.
enum class WideUnsigned {
    Double, // the nearest double, as any JSON text read from outside
    Absent, // nothing: text that only we write never holds one
};

// The Value of a JSON scalar: null, bool, integer (kept apart from fractional numbers, so 3.0
// stays a double), fractional number or text. Absent for arrays, objects, binary and discarded
// values, and for a wide unsigned integer when wide says so.
[[nodiscard]] std::optional<Value> valueFromJsonScalar(const nlohmann::ordered_json &json, WideUnsigned wide);

// An unsigned JSON integer: a qint64 when it fits, else as wide says.
[[nodiscard]] std::optional<Value> valueFromJsonUnsigned(std::uint64_t number, WideUnsigned wide);

} // namespace ivra
