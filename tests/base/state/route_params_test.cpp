/*
 * Checks the conversion of typed values to route parameter text and back. serializeParam and
 * deserializeParam choose the text form by ParamType and a list flag, and reading a reference also
 * needs the collection names; the smaller readers for dates, ranges, places and files are called
 * directly as well. A failed conversion gives an absent result, often with a log line, which the
 * tests observe through a LogCapture that has to be alive during the call.
 */
#include <base/route_params.h>

#include <core/log.h>

#include <gtest/gtest.h>

namespace ivra::base {
namespace {

// The same instant in both time specs, so only the flag u or l tells their texts apart.
const QDateTime kUtcSecond = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
const QDateTime kLocalSecond = QDateTime::fromMSecsSinceEpoch(1000, Qt::LocalTime);

struct RoundTrip {
    const char *name;
    ParamType type;
    RouteValue value;
    QString text;
    // Needed for reading references: their text holds the ids alone, and the names between them
    // have to come from the caller.
    QStringList collections = {};
    bool isList = false;
};

TEST(RouteParamsTest, EveryTypeWritesItsTextFormAndReadsItBack)
{
    // The explicit length 2 is needed because a zero byte would otherwise end the literal. In the
    // JSON form these bytes become the numbers 0 and 255, and the absent width becomes null.
    FFUploadedFile file { "scan.png", QByteArray("\x00\xff", 2), 10.0, std::nullopt, "LKO", "IMG_1.png" };
    // A whole double keeps its .0, so it does not look like an integer. An opaque colour has six
    // digits, and a translucent one gets its alpha as the last two: 128 is 80 in hexadecimal. List
    // members are first written in their own text form and then stored as JSON strings, which is
    // why the integers 1 and 2 stand in quotes.
    const RoundTrip cases[] = {
        { "int", ParamType::Int, Value(42), "42" },
        { "double", ParamType::Double, Value(2.5), "2.5" },
        { "whole double", ParamType::Double, Value(3.0), "3.0" },
        { "string", ParamType::String, Value("a|b, c"), "a|b, c" },
        { "bool", ParamType::Bool, Value(true), "true" },
        { "utc date", ParamType::DateTime, kUtcSecond, "u1000" },
        { "local date", ParamType::DateTime, kLocalSecond, "l1000" },
        { "range", ParamType::DateTimeRange, DateTimeRange { kUtcSecond, kLocalSecond }, "u1000|l1000" },
        { "point", ParamType::LatLng, LatLng { 12.5, -3.25 }, "12.5,-3.25" },
        { "colour", ParamType::Color, QColor(255, 0, 16), "#ff0010" },
        { "translucent colour", ParamType::Color, QColor(0, 0, 255, 128), "#0000ff80" },
        { "place", ParamType::FFPlace, FFPlace { { 1, 2 }, "Home", "1 Road", "Town", "ST", "Land", "123" },
            R"({"latLng":"1.0,2.0","name":"Home","address":"1 Road","city":"Town","state":"ST","country":"Land","zipCode":"123"})" },
        { "file", ParamType::FFUploadedFile, file,
            R"({"name":"scan.png","bytes":[0,255],"height":10.0,"width":null,"blurHash":"LKO","originalFilename":"IMG_1.png"})" },
        { "json", ParamType::JSON, Value(ValueMap { { "k", ValueList { 1, "x" } } }), R"({"k":[1,"x"]})" },
        { "nested reference", ParamType::DocumentReference, Value(DocumentReference { "users/U1/recording/R1" }),
            "U1|R1", { "users", "recording" } },
        { "top reference", ParamType::DocumentReference, Value(DocumentReference { "users/U1" }), "U1", { "users" } },
        { "enum", ParamType::Enum, Value("POLITE"), "POLITE" },
        { "int list", ParamType::Int, Value(ValueList { 1, 2 }), R"(["1","2"])", {}, true },
        { "point list", ParamType::LatLng, RouteValueList { LatLng { 1, 2 }, LatLng { 3, 4 } },
            R"(["1.0,2.0","3.0,4.0"])", {}, true },
    };
    for (const RoundTrip &c : cases) {
        EXPECT_EQ(serializeParam(c.value, c.type, c.isList), c.text) << c.name;
        // The value read is compared through its text, which lets one check serve every kind. The
        // kinds themselves are left to the next test.
        const RouteValue read = deserializeParam(c.text, c.type, c.isList, c.collections);
        EXPECT_EQ(serializeParam(read, c.type, c.isList), c.text) << c.name;
    }
}

TEST(RouteParamsTest, ReadValuesHaveTheirOwnKinds)
{
    // The requested type decides the kind, not the look of the text: 42 has no decimal point and
    // still reads as a double when asked for one.
    EXPECT_TRUE(deserializeParam("42", ParamType::Int).value().isInt());
    EXPECT_TRUE(deserializeParam("42", ParamType::Double).value().isDouble());
    // A word other than true gives false here, not absence.
    EXPECT_EQ(deserializeParam("yes", ParamType::Bool).value(), Value(false));
    EXPECT_EQ(*deserializeParam("1.0,2.0", ParamType::LatLng).get<LatLng>(), (LatLng { 1, 2 }));
    EXPECT_EQ(deserializeParam(R"(["a","b"])", ParamType::String, true).value(), Value(QStringList { "a", "b" }));
    // A Document is written like its reference but cannot be read back, since the ids do not
    // contain its data.
    EXPECT_TRUE(deserializeParam("U1", ParamType::Document, false, { "users" }).isAbsent());
    EXPECT_EQ(serializeParam(Value(DocumentReference { "users/U1/recording/R1" }), ParamType::Document),
        QStringLiteral("U1|R1"));
    EXPECT_TRUE(deserializeParam(std::nullopt, ParamType::String).isAbsent());
    EXPECT_TRUE(deserializeParam("x", ParamType::Int).isAbsent());
}

TEST(RouteParamsTest, DateTimesKeepTheirZoneFlag)
{
    // Text without a flag counts as local time. The rest must be digits to the end, so u10x is
    // absent and not cut to 10.
    const struct {
        QString text;
        std::optional<Qt::TimeSpec> timeSpec;
    } cases[] = {
        { "u1000", Qt::UTC },
        { "l1000", Qt::LocalTime },
        { "1000", Qt::LocalTime },
        { "x1000", std::nullopt },
        { "", std::nullopt },
        { "u", std::nullopt },
        { "u10x", std::nullopt },
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> read = dateTimeFromString(c.text);
        // Has to be fatal: after it, a present read also means a present timeSpec, so both can be
        // dereferenced below.
        ASSERT_EQ(read.has_value(), c.timeSpec.has_value()) << c.text.toStdString();
        if (read) {
            EXPECT_EQ(read->toMSecsSinceEpoch(), 1000) << c.text.toStdString();
            EXPECT_EQ(read->timeSpec(), *c.timeSpec) << c.text.toStdString();
        }
    }
    // The last three digits are cut off and not rounded: 1999999 gives 1999, not 2000. A Timestamp
    // is written with the UTC flag.
    EXPECT_EQ(serializeParam(Value(Timestamp { 1999999 }), ParamType::DateTime), QStringLiteral("u1999"));
    // A range is two readable dates. A third part or one bad half makes the whole range absent.
    EXPECT_FALSE(dateTimeRangeFromString("u1|u2|u3").has_value());
    EXPECT_FALSE(dateTimeRangeFromString("u1|x").has_value());
}

TEST(RouteParamsTest, UnreadableTextIsAbsentAndMalformedTextIsLogged)
{
    // The logged column separates two kinds of absence. Text that can be read but has the wrong
    // shape, such as three coordinates or a plain string for a list, passes silently, while text
    // that fails to parse, such as north or an unclosed bracket, is logged. An empty list is
    // absent too, so it does not come back as a list without members.
    const struct {
        const char *text;
        ParamType type;
        bool isList;
        bool logged;
    } cases[] = {
        { "1,2,3", ParamType::LatLng, false, false }, { "north,2", ParamType::LatLng, false, true },
        { "[]", ParamType::String, true, false }, { R"("a")", ParamType::String, true, false },
        { "[1", ParamType::String, true, true }, { "{", ParamType::JSON, false, true },
        { "#nothex", ParamType::Color, false, true }, { R"({"bytes":[300]})", ParamType::FFUploadedFile, false, true },
        { R"({"name":5})", ParamType::FFPlace, false, true },
        { "[1]", ParamType::DataStruct, false, false }, // no struct builder given
    };
    for (const auto &c : cases) {
        // A fresh capture for each row keeps lines logged by earlier rows from counting here.
        LogCapture log;
        EXPECT_TRUE(deserializeParam(QString(c.text), c.type, c.isList).isAbsent()) << c.text;
        EXPECT_EQ(log.contains("Error deserializing parameter: "), c.logged) << c.text;
    }
}

TEST(RouteParamsTest, ListsDropAbsentAndForeignMembers)
{
    // The null member is left out and not written as null, so b moves up from the third place to
    // the second.
    EXPECT_EQ(serializeParam(Value(ValueList { "a", Value(), "b" }), ParamType::String, true),
        QStringLiteral(R"(["a","b"])"));
    // Members must be strings, so the bare number 2 is dropped even though integers are wanted.
    // With x gone as well, 1 and 3 remain.
    EXPECT_EQ(deserializeParam(R"(["1",2,"x","3"])", ParamType::Int, true).value(), Value(ValueList { 1, 3 }));
    const RouteValue points = deserializeParam(R"(["1,2","bad","3,4,5"])", ParamType::LatLng, true);
    // Points come back in a RouteValueList, while integers and strings come back as a list inside
    // a Value. The check is fatal because the next line dereferences the pointer. One point is
    // left, since bad and 3,4,5 are dropped without spoiling the list.
    ASSERT_NE(points.get<RouteValueList>(), nullptr);
    EXPECT_EQ(points.get<RouteValueList>()->size(), 1u);
}

TEST(RouteParamsTest, WritingAValueOfTheWrongKindIsLoggedAndAbsent)
{
    LogCapture log;
    // A null value is ordinary absence and leaves the log empty. The three calls after it are
    // mismatches, a number for a string, a string for a point and a single value for a list, and
    // each adds one line.
    EXPECT_EQ(serializeParam(Value(), ParamType::String), std::nullopt);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(serializeParam(Value(5), ParamType::String), std::nullopt);
    EXPECT_EQ(serializeParam(Value("x"), ParamType::LatLng), std::nullopt);
    EXPECT_EQ(serializeParam(Value("x"), ParamType::String, true), std::nullopt);
    EXPECT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.lines().front().startsWith("Error serializing parameter: "));
}

TEST(RouteParamsTest, DocumentReferencesNeverAddressAnotherPath)
{
    const QStringList nested { "users", "recording" };
    // Ids fill the collections in order, and a surplus id such as X is ignored. A missing or empty
    // id leaves no complete path. A slash inside an id is refused because it would add segments
    // and so point at a different document.
    const struct {
        const char *text;
        QStringList collections;
        const char *path; // empty: absent
    } cases[] = {
        { "U1|R1", nested, "users/U1/recording/R1" },
        { "U1|R1|X", nested, "users/U1/recording/R1" },
        { "U1", nested, "" },
        { "|R1", nested, "" },
        { "U1|", nested, "" },
        { "U1|R1/x", nested, "" },
        { "a/b", { "users" }, "" },
        { "", { "users" }, "" },
        { "U1", {}, "" },
    };
    for (const auto &c : cases) {
        LogCapture log;
        const Value read
            = deserializeParam(QString(c.text), ParamType::DocumentReference, false, c.collections).value();
        if (*c.path) {
            EXPECT_EQ(read, Value(DocumentReference { c.path })) << c.text;
        } else {
            // Null alone does not tell a refused text from a parameter that was not given, so the
            // log line is part of the expected result.
            EXPECT_TRUE(read.isNull()) << c.text;
            EXPECT_TRUE(log.contains("Error deserializing parameter: ")) << c.text;
        }
    }
}

TEST(RouteParamsTest, PlacesAndFilesFillMissingKeys)
{
    // An unreadable latLng becomes 0,0 and missing keys become empty strings, so the place is
    // still usable. A name of the wrong type, as in the table of unreadable texts, fails the whole
    // place instead.
    const Result<FFPlace> place = placeFromString(R"({"latLng":"oops","name":"N"})");
    ASSERT_TRUE(place.ok());
    EXPECT_EQ(*place, (FFPlace { { 0, 0 }, "N", "", "", "", "", "" }));

    // A missing name or bytes key gives an empty value, but width and blurHash stay absent. The
    // whole number 3 is accepted for the height and read as a double.
    const Result<FFUploadedFile> file = deserializeUploadedFile(R"({"height":3})");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->name, QString());
    EXPECT_TRUE(file->bytes.isEmpty());
    EXPECT_EQ(file->height, 3.0);
    EXPECT_FALSE(file->width.has_value());
    EXPECT_FALSE(file->blurHash.has_value());
}

TEST(RouteParamsTest, WithoutNullsDropsAbsentParameters)
{
    // Only absence removes a parameter: c has an empty text and stays, and the order is kept.
    const ui::ParameterList kept = withoutNulls({ { "a", "1" }, { "b", std::nullopt }, { "c", "" } });
    EXPECT_EQ(kept, (ui::ParameterList { { "a", "1" }, { "c", "" } }));
}

} // namespace
} // namespace ivra::base
