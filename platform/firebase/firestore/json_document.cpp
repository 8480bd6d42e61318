/*
 * Rebuilds a document's fields from tagged JSON text. The text is parsed without exceptions, then
 * a Decoder walks it recursively, telling plain values, lists, maps and tagged objects apart. A
 * part it cannot read becomes null and sets a flag that stays set, so one bad value anywhere makes
 * the whole document absent rather than partly decoded.
 */
#include "json_document.h"

#include <core/json_scalar.h>

#include <nlohmann/json.hpp>

#include <limits>

namespace ivra::firebase {

using Json = nlohmann::ordered_json;

namespace {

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
            // Only a lone member starting with '$' counts as a tag; an object with two such
            // members is an ordinary map. An unknown tag, or a known one with the wrong kind of
            // body, fails.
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
        // Goes to decodeMap and not decode, so the wrapped map is not taken for a tag again:
        // {"$t": 5} is a timestamp, but {"$m": {"$t": 5}} is a map whose member "$t" is 5.
        if (tag == "$m" && body.is_object())
            return decodeMap(body);
        if (tag == "$d" && body.is_string()) {
            const auto &text = body.get_ref<const std::string &>();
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

std::optional<ValueMap> decodeJsonDocument(const QByteArray &json)
{
    const Json parsed = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object())
        return std::nullopt;
    Decoder decoder;
    // The top level is always a map, so a document whose single field is named "$t" needs no
    // wrapping here.
    ValueMap data = decoder.decodeMap(parsed);
    if (decoder.failed)
        return std::nullopt;
    return data;
}

} // namespace ivra::firebase
