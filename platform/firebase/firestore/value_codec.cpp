#include "value_codec.h"

#include <core/json_scalar.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace ivra::firebase {

using Json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

Json tagged(const char *tag, Json value)
{
    Json object = Json::object();
    object[tag] = std::move(value);
    return object;
}

bool looksTagged(const ValueMap &map)
{
    return map.size() == 1 && map.begin()->first.startsWith(u'$');
}

Json encodeMap(const ValueMap &map);

Json encode(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::FieldValue: // resolved by the write before encoding
        return nullptr;
    case Value::Type::Bool:
        return value.toBool();
    case Value::Type::Int:
        return value.toInt();
    case Value::Type::Double: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return tagged("$d", "NaN");
        if (std::isinf(d))
            return tagged("$d", d > 0 ? "Infinity" : "-Infinity");
        return d;
    }
    case Value::Type::String:
        return utf8(value.toString());
    case Value::Type::Bytes:
        return tagged("$b", value.toBytes().toBase64().toStdString());
    case Value::Type::List: {
        Json array = Json::array();
        for (const Value &element : value.toList())
            array.push_back(encode(element));
        return array;
    }
    case Value::Type::Map:
        return looksTagged(value.toMap()) ? tagged("$m", encodeMap(value.toMap())) : encodeMap(value.toMap());
    case Value::Type::Timestamp:
        return tagged("$t", value.toTimestamp().micros);
    case Value::Type::GeoPoint:
        return tagged("$g", Json::array({ value.toGeoPoint().latitude, value.toGeoPoint().longitude }));
    case Value::Type::Reference:
        return tagged("$r", utf8(value.toReference().path));
    }
    return nullptr;
}

Json encodeMap(const ValueMap &map)
{
    Json object = Json::object();
    for (const auto &[key, element] : map)
        object[utf8(key)] = encode(element);
    return object;
}

struct Decoder {
    bool failed = false;

    Value fail()
    {
        failed = true;
        return {};
    }

    Value decode(const Json &json)
    {
        if (std::optional<Value> scalar = valueFromJsonScalar(json, WideUnsigned::Absent))
            return *std::move(scalar);
        if (json.is_array()) {
            ValueList list;
            list.reserve(json.size());
            for (const Json &element : json)
                list.push_back(decode(element));
            return list;
        }
        if (json.is_object()) {
            if (json.size() == 1 && json.begin().key().starts_with('$'))
                return decodeTagged(json.begin().key(), json.begin().value());
            return decodeMap(json);
        }
        return fail(); // binary, discarded or a wide unsigned: not text we wrote
    }

    ValueMap decodeMap(const Json &json)
    {
        ValueMap map;
        for (auto it = json.begin(); it != json.end(); ++it)
            map.insert(QString::fromStdString(it.key()), decode(it.value()));
        return map;
    }

    Value decodeTagged(const std::string &tag, const Json &body)
    {
        if (tag == "$t" && body.is_number_integer())
            return Timestamp { body.get<qint64>() };
        if (tag == "$g" && body.is_array() && body.size() == 2 && body[0].is_number() && body[1].is_number())
            return GeoPoint { body[0].get<double>(), body[1].get<double>() };
        if (tag == "$r" && body.is_string())
            return DocumentReference { QString::fromStdString(body.get<std::string>()) };
        if (tag == "$b" && body.is_string())
            return QByteArray::fromBase64(QByteArray::fromStdString(body.get<std::string>()));
        if (tag == "$m" && body.is_object())
            return decodeMap(body);
        if (tag == "$d" && body.is_string()) {
            const std::string &text = body.get_ref<const std::string &>();
            if (text == "NaN")
                return std::numeric_limits<double>::quiet_NaN();
            if (text == "Infinity" || text == "-Infinity")
                return text[0] == '-' ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity();
        }
        return fail();
    }
};

} // namespace

QByteArray encodeDocument(const ValueMap &data)
{
    return QByteArray::fromStdString(encodeMap(data).dump(-1, ' ', false, Json::error_handler_t::replace));
}

Result<ValueMap> decodeDocument(const QByteArray &json)
{
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    Decoder decoder;
    ValueMap data;
    if (parsed.is_object())
        data = decoder.decodeMap(parsed);
    if (!parsed.is_object() || decoder.failed)
        return Error { QStringLiteral("data-loss"), QStringLiteral("A stored document could not be read"), {} };
    return data;
}

} // namespace ivra::firebase
