#include "json_scalar.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace ivra {

using Json = nlohmann::ordered_json;

std::optional<Value> valueFromJsonUnsigned(std::uint64_t number, WideUnsigned wide)
{
    if (number <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(number);
    return wide == WideUnsigned::Double ? std::optional<Value>(double(number)) : std::nullopt;
}

std::optional<Value> valueFromJsonScalar(const Json &json, WideUnsigned wide)
{
    switch (json.type()) {
    case Json::value_t::null:
        return Value();
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return qint64(json.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return valueFromJsonUnsigned(json.get<std::uint64_t>(), wide);
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(json.get_ref<const std::string &>());
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    return std::nullopt;
}

} // namespace ivra
