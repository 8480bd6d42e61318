/*
 * Checks the translation between the app's document values and the protobuf values of the
 * Firestore service, in both directions. Expected messages are written as protobuf text, which
 * parsed() turns into real messages for a field-by-field comparison. Document references depend on
 * kRoot: inside that database they are short paths in the app and full names on the wire.
 */
#include "firebase/firestore/every_kind.h"

#include <firebase/cloud/document_values.h>
#include <firebase/firestore/same_state.h>

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

const QString kRoot = QStringLiteral("projects/demo/databases/(default)/documents");

google::firestore::v1::Value parsed(const char *text)
{
    google::firestore::v1::Value value;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &value)) << text;
    return value;
}

} // namespace

TEST(DocumentValues, EachKindAsTheServiceCarriesIt)
{
    struct Case {
        Value value;
        const char *wire;
    };
    // The integer is -(2^53 + 1), which a double can't hold, so a detour through floating point
    // would change it; 3.0 must stay a double although it is whole. The timestamp counts
    // microseconds: -1'000'001 is -2 s plus 999'999 µs, hence 999999000 nanos. The bytes are given
    // their length because they begin with a zero.
    const Case cases[] = {
        { Value(), "null_value: NULL_VALUE" },
        { true, "boolean_value: true" },
        { qint64(-9007199254740993), "integer_value: -9007199254740993" },
        { 3.0, "double_value: 3" },
        { QStringLiteral("é😀"), "string_value: \"\\303\\251\\360\\237\\230\\200\"" },
        { QByteArray("\0\xff", 2), "bytes_value: \"\\000\\377\"" },
        // Before 1970 the seconds are floored and the nanos stay positive.
        { Timestamp { -1'000'001 }, "timestamp_value { seconds: -2 nanos: 999999000 }" },
        { GeoPoint { -33.5, 151.25 }, "geo_point_value { latitude: -33.5 longitude: 151.25 }" },
        { DocumentReference { "users/U1" },
            "reference_value: \"projects/demo/databases/(default)/documents/users/U1\"" },
        { ValueList { 1, "a" }, "array_value { values { integer_value: 1 } values { string_value: \"a\" } }" },
        { ValueMap { { "k", ValueList {} } }, "map_value { fields { key: \"k\" value { array_value {} } } }" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wire);
        const auto wire = toProtoValue(c.value, kRoot);
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(wire, parsed(c.wire))) << wire.DebugString();
        EXPECT_TRUE(identical(fromProtoValue(wire, kRoot), c.value));
    }
}

// The same value with every map's members sorted by name, as they come back from the wire.
Value sortedByName(const Value &value)
{
    if (value.isList()) {
        ValueList list;
        for (const Value &element : value.toList())
            list.push_back(sortedByName(element));
        return list;
    }
    if (!value.isMap())
        return value;
    QStringList keys = value.toMap().keys();
    // Compares UTF-8 bytes because QString's own order goes by UTF-16 units, which puts an emoji's
    // surrogates before U+FF5E while its UTF-8 bytes come after.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    ValueMap map;
    for (const QString &key : keys)
        map.insert(key, sortedByName(*value.toMap().find(key)));
    return map;
}

TEST(DocumentValues, EveryKindComesBackIdentical)
{
    const Value document = everyKindDocument();
    const auto wire = toProtoValue(document, kRoot);
    EXPECT_TRUE(identical(Value(fromProtoFields(wire.map_value().fields(), kRoot)), sortedByName(document)));
}

TEST(DocumentValues, AReferenceOutsideTheDatabaseKeepsItsFullName)
{
    const QString foreign = QStringLiteral("projects/other/databases/(default)/documents/a/b");
    const auto wire = parsed("reference_value: \"projects/other/databases/(default)/documents/a/b\"");
    // Outside kRoot no prefix is cut off, and on the way back none is added; a shortened path
    // would point into this database instead.
    EXPECT_EQ(fromProtoValue(wire, kRoot).toReference().path, foreign);
    EXPECT_EQ(QString::fromStdString(toProtoValue(DocumentReference { foreign }, kRoot).reference_value()), foreign);
}
