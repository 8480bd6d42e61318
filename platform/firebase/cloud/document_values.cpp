/*
 * Converts values between the app's Value and the protobuf Value that Firestore carries. Both
 * directions recurse through lists and maps and hand documentsRoot down unchanged, so a reference
 * at any depth is completed or shortened by the same rule. Maps are decoded by fromProtoFields,
 * which calls back into fromProtoValue for each member. No state is kept between calls.
 */
#include "document_values.h"

#include <firebase/service_bounds.h>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The length is passed along, so text with a zero character in the middle is not cut short there.
QString text(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

v1::Value toProtoValue(const Value &value, const QString &documentsRoot)
{
    v1::Value out;
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::FieldValue:
        out.set_null_value(google::protobuf::NULL_VALUE);
        break;
    case Value::Type::Bool:
        out.set_boolean_value(value.toBool());
        break;
    case Value::Type::Int:
        out.set_integer_value(value.toInt());
        break;
    case Value::Type::Double:
        out.set_double_value(value.toDouble());
        break;
    case Value::Type::String:
        out.set_string_value(utf8(value.toString()));
        break;
    case Value::Type::Bytes: {
        const QByteArray bytes = value.toBytes();
        out.set_bytes_value(bytes.constData(), size_t(bytes.size()));
        break;
    }
    case Value::Type::Timestamp: {
        // Floored, so an instant before 1970 keeps nanos in [0, 1e9) as the message requires.
        const qint64 micros = value.toTimestamp().micros;
        // The remainder takes the sign of micros, hence the two corrections: -1 gives rest -1, so
        // seconds become 0 - 1 = -1 and nanos (-1 + 1000000) * 1000 = 999999000.
        const qint64 rest = micros % 1000000;
        out.mutable_timestamp_value()->set_seconds(micros / 1000000 - (rest < 0 ? 1 : 0));
        out.mutable_timestamp_value()->set_nanos(int((rest < 0 ? rest + 1000000 : rest) * 1000));
        break;
    }
    case Value::Type::GeoPoint:
        out.mutable_geo_point_value()->set_latitude(value.toGeoPoint().latitude);
        out.mutable_geo_point_value()->set_longitude(value.toGeoPoint().longitude);
        break;
    case Value::Type::Reference: {
        const QString path = value.toReference().path;
        // A path such as "rooms/r1" gets the root in front. A full name passes as it is, which is
        // the form fromProtoValue leaves for a reference outside documentsRoot.
        out.set_reference_value(utf8(path.startsWith(QLatin1String("projects/")) ? path : documentsRoot + u'/' + path));
        break;
    }
    case Value::Type::List: {
        // Asking for the array selects the array case even when no element follows, so an empty
        // list stays a list and does not turn into an unset value. The map case below works the
        // same way.
        auto *list = out.mutable_array_value();
        for (const Value &element : value.toList())
            *list->add_values() = toProtoValue(element, documentsRoot);
        break;
    }
    case Value::Type::Map: {
        auto *fields = out.mutable_map_value()->mutable_fields();
        for (const auto &[key, member] : value.toMap())
            (*fields)[utf8(key)] = toProtoValue(member, documentsRoot);
        break;
    }
    }
    return out;
}

Value fromProtoValue(const v1::Value &value, const QString &documentsRoot)
{
    switch (value.value_type_case()) {
    case v1::Value::kBooleanValue:
        return value.boolean_value();
    case v1::Value::kIntegerValue:
        return qint64(value.integer_value());
    case v1::Value::kDoubleValue:
        return value.double_value();
    case v1::Value::kStringValue:
        return text(value.string_value());
    case v1::Value::kBytesValue:
        return QByteArray(value.bytes_value().data(), qsizetype(value.bytes_value().size()));
    case v1::Value::kTimestampValue:
        return Timestamp { boundedMicros(value.timestamp_value().seconds(), value.timestamp_value().nanos()) };
    case v1::Value::kGeoPointValue:
        return GeoPoint { value.geo_point_value().latitude(), value.geo_point_value().longitude() };
    case v1::Value::kReferenceValue: {
        const QString name = text(value.reference_value());
        // The slash belongs to the prefix: a root that merely begins with the same text does not
        // match, and the remaining path has no leading slash.
        const QString prefix = documentsRoot + u'/';
        return DocumentReference { name.startsWith(prefix) ? name.mid(prefix.size()) : name };
    }
    case v1::Value::kArrayValue: {
        ValueList list;
        list.reserve(size_t(value.array_value().values_size()));
        for (const v1::Value &element : value.array_value().values())
            list.push_back(fromProtoValue(element, documentsRoot));
        return list;
    }
    case v1::Value::kMapValue:
        return fromProtoFields(value.map_value().fields(), documentsRoot);
    // Null, a value with no case set and a case not listed above all come back as a null Value.
    default:
        return Value();
    }
}

ValueMap fromProtoFields(const google::protobuf::Map<std::string, v1::Value> &fields, const QString &documentsRoot)
{
    // The wire keeps no member order; names in order make snapshots compare and print alike.
    std::vector<const std::string *> names;
    // Holds pointers to the keys, not copies. They stay valid because fields is not changed while
    // they are in use.
    names.reserve(fields.size());
    for (const auto &entry : fields)
        names.push_back(&entry.first);
    // Compares the UTF-8 bytes, not a language's alphabet: "Z" comes before "a".
    std::sort(names.begin(), names.end(), [](const auto *a, const auto *b) { return *a < *b; });
    ValueMap map;
    map.reserve(qsizetype(names.size()));
    for (const std::string *name : names)
        map.insert(text(*name), fromProtoValue(fields.at(*name), documentsRoot));
    return map;
}

} // namespace ivra::firebase
