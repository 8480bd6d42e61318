/*
 * Pins down what the store's values promise: how they are read from JSON, written back, compared
 * and looked up. Text goes through the parser into nested lists and maps, and the cases read those
 * through indexing and conversions or write them out again. Two rules run through them: a map
 * keeps the order in which its keys first came, yet compares equal in whatever order, and integers
 * and doubles stay distinct kinds that can still be equal. The cases share no state.
 */
#include <core/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ivra;

TEST(ValueTest, JsonKeepsMemberOrderAndIntegerKinds)
{
    // The keys are deliberately out of alphabetical order, and 1.0 stands beside 1: a sorting map,
    // or a writer that shortens whole doubles, would change the text compared at the end.
    const auto parsed = Value::parseJson(QStringLiteral(R"({"z":1,"a":1.0,"m":[true,null,"x"],"n":{"b":2,"a":3}})"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->toMap().keys(), (QStringList { "z", "a", "m", "n" }));
    EXPECT_TRUE((*parsed)["z"].isInt());
    EXPECT_TRUE((*parsed)["a"].isDouble());
    EXPECT_EQ((*parsed)["n"].toMap().keys(), (QStringList { "b", "a" }));
    EXPECT_EQ(parsed->toJsonText(), QStringLiteral(R"({"z":1,"a":1.0,"m":[true,null,"x"],"n":{"b":2,"a":3}})"));
}

TEST(ValueTest, InvalidJsonIsAbsent)
{
    EXPECT_FALSE(Value::parseJson(QStringLiteral("{\"a\":")));
    EXPECT_FALSE(Value::parseJson(QStringLiteral("")));
    // JSON null is a successful parse holding a null value, so callers can tell it from text that
    // failed to parse.
    EXPECT_TRUE(Value::parseJson(QStringLiteral("null")));
}

TEST(ValueTest, JsonNestedPastTheLimitIsAbsent)
{
    const auto nested = [](int depth) { return QString(depth, u'[') + QString(depth, u']'); };
    EXPECT_TRUE(Value::parseJson(nested(Value::kMaxJsonDepth)));
    // A parser that called itself once per level without a limit could run out of stack here.
    EXPECT_FALSE(Value::parseJson(nested(100000)));
}

TEST(ValueTest, JsonDepthLimitCountsTheValuesInsideTheDeepestContainer)
{
    // A value may have at most limit containers around it. So limit + 1 empty arrays pass, as the
    // innermost has limit around it, while a 1 inside that innermost one has limit + 1 and is
    // refused. An object counts as a level just like an array.
    const int limit = Value::kMaxJsonDepth;
    const auto wrapped
        = [](int depth, const QString &inner) { return QString(depth, u'[') + inner + QString(depth, u']'); };
    const struct {
        int depth;
        QString inner;
        bool accepted;
    } cases[] = {
        { limit, QStringLiteral("1"), true },
        { limit + 1, QString(), true },
        { limit + 1, QStringLiteral("1"), false },
        { limit + 1, QStringLiteral("{}"), false },
        { limit, QStringLiteral(R"({"k":1})"), false },
        { limit, QStringLiteral("{}"), true },
        { limit + 2, QString(), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(Value::parseJson(wrapped(c.depth, c.inner)).has_value(), c.accepted)
            << c.depth << " " << c.inner.toStdString();
}

TEST(ValueTest, JsonReadsEdgeScalarsAndRepeatedKeys)
{
    const auto parsed
        = Value::parseJson(QByteArray(R"({"a":1,"b":"\u00e9\ud83d\ude00","a":[9223372036854775807,)"
                                      R"(-9223372036854775808,18446744073709551615,1e300,-0.0,false],"c":{}})"));
    ASSERT_TRUE(parsed);
    // The repeated "a" keeps its first place, before "b", but takes its last value, the list.
    EXPECT_EQ(parsed->toMap().keys(), (QStringList { "a", "b", "c" }));
    EXPECT_EQ((*parsed)["b"].toString(), QString::fromUtf8("\u00e9\U0001F600"));
    const ValueList numbers = (*parsed)["a"].toList();
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_TRUE(numbers[0].isInt());
    EXPECT_EQ(numbers[0].toInt(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(numbers[1].toInt(), std::numeric_limits<qint64>::min());
    // 2^64 - 1 does not fit a signed 64-bit integer, so it falls back to the nearest double
    // instead of wrapping or failing.
    EXPECT_TRUE(numbers[2].isDouble());
    EXPECT_EQ(numbers[2].toDouble(), 18446744073709551615.0);
    EXPECT_EQ(numbers[3], Value(1e300));
    // -0.0 == 0.0 holds, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(numbers[4].toDouble()));
    EXPECT_EQ(numbers[5], Value(false));
    EXPECT_TRUE((*parsed)["c"].isMap());

    // In turn: text after the value, a trailing comma, a byte that is not UTF-8, a missing colon,
    // two roots, a comment, and a number past the range of a double.
    for (const QByteArray &bad : { QByteArray("{} x"), QByteArray("[1,]"), QByteArray("\"\xff\""),
             QByteArray("{\"a\" 1}"), QByteArray("[1] [2]"), QByteArray("// c\n1"), QByteArray("1e400") })
        EXPECT_FALSE(Value::parseJson(bad)) << bad.constData();
}

TEST(ValueTest, JsonLongArrayOfObjectsKeepsEveryElement)
{
    constexpr int kCount = 20'000;
    QByteArray text = "[";
    // The comma leads every element but the first, since the parser refuses a trailing one.
    for (int i = 0; i < kCount; ++i)
        text += (i ? ",{\"i\":" : "{\"i\":") + QByteArray::number(i) + ",\"e\":{}}";
    text += "]";
    const auto parsed = Value::parseJson(text);
    ASSERT_TRUE(parsed);
    const ValueList list = parsed->toList();
    ASSERT_EQ(list.size(), size_t(kCount));
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_EQ(list[i]["i"].toInt(), qint64(i));
        ASSERT_TRUE(list[i]["e"].isMap());
    }
}

TEST(ValueTest, StoreKindsWriteAsPlainJson)
{
    // 1'000'001 microseconds are one second and one microsecond, hence the six-digit fraction.
    // Bytes become base64; the server-time marker and NaN have no JSON form and become null.
    const Value v = ValueMap { { "t", Timestamp { 1'000'001 } }, { "g", GeoPoint { 12.5, -3.25 } },
        { "r", DocumentReference { "users/U1" } }, { "b", QByteArray("hi") }, { "s", FieldValue::serverTimestamp() },
        { "nan", std::nan("") } };
    EXPECT_EQ(v.toJsonText(),
        QStringLiteral(R"({"t":"1970-01-01T00:00:01.000001Z","g":{"latitude":12.5,)"
                       R"("longitude":-3.25},"r":"users/U1","b":"aGk=","s":null,"nan":null})"));
}

TEST(ValueTest, DeepEquality)
{
    const Value a = ValueMap { { "x", ValueList { 1, "two", ValueMap { { "k", true } } } }, { "y", 2 } };
    const Value sameOtherOrder = ValueMap { { "y", 2 }, { "x", ValueList { 1, "two", ValueMap { { "k", true } } } } };
    const Value differentDeep = ValueMap { { "x", ValueList { 1, "two", ValueMap { { "k", false } } } }, { "y", 2 } };
    EXPECT_EQ(a, sameOtherOrder);
    EXPECT_NE(a, differentDeep);
    // Numbers compare by value across kinds, but a number never equals its text, nor null false.
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_NE(Value(3), Value("3"));
    EXPECT_NE(Value(), Value(false));
}

TEST(ValueTest, TimestampIsoRoundTrip)
{
    // The last value lies one microsecond before 1970, where the fraction must still count forward
    // from a whole second.
    for (qint64 micros : { qint64(0), qint64(1'765'690'516'123'456), qint64(-1) }) {
        const auto back = Timestamp::fromIsoString(Timestamp { micros }.toIsoString());
        ASSERT_TRUE(back) << micros;
        EXPECT_EQ(back->micros, micros);
    }
    // Rounds down: cutting towards zero would give 0.
    EXPECT_EQ(Timestamp { -1 }.millis(), -1);
    EXPECT_FALSE(Timestamp::fromIsoString(QStringLiteral("yesterday")));
}

TEST(ValueTest, MapInsertReplacesInPlace)
{
    ValueMap m { { "a", 1 }, { "b", 2 } };
    m.insert("a", 3);
    m["c"] = 4;
    EXPECT_EQ(m.keys(), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(m.value("a"), Value(3));
    EXPECT_TRUE(m.remove("b"));
    EXPECT_FALSE(m.remove("b"));
}

// Past a few entries the map looks keys up through an index; it must keep the order, the
// in-place replacement and removals of the plain search, in copies too.
TEST(ValueTest, LargeMapKeepsOrderThroughInsertsRemovalsAndCopies)
{
    ValueMap m;
    QStringList expected;
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so this yields each of 0 to 99 once, scrambled: 0, 37, 74,
        // 11 and so on.
        const QString key = QString::number((i * 37) % 100);
        m.insert(key, i);
        expected.append(key);
    }
    m.insert("37", "again"); // replaces in place
    ASSERT_EQ(m.keys(), expected);
    EXPECT_EQ(m.value("37"), Value("again"));

    const ValueMap before = m;
    // "0" is the first entry, so its removal moves up every later one; that is why each remaining
    // key is looked up below.
    ASSERT_TRUE(m.remove("0"));
    expected.removeOne("0");
    m["new"] = 1;
    expected.append("new");
    EXPECT_EQ(m.keys(), expected);
    EXPECT_FALSE(m.contains("0"));
    for (const QString &key : expected)
        ASSERT_NE(m.find(key), nullptr) << key.toStdString();
    EXPECT_TRUE(before.contains("0"));
    EXPECT_FALSE(before.contains("new"));

    // Equal whatever the order, as in the small case.
    ValueMap reversed;
    // end() points past the last entry, so the step back comes before the read.
    for (auto it = before.end(); it != before.begin();) {
        --it;
        reversed.insert(it->first, it->second);
    }
    EXPECT_EQ(reversed, before);

    // A key renamed through a writable entry is found under its new name.
    for (auto &[key, value] : m)
        if (key == "5")
            key = "five";
    EXPECT_FALSE(m.contains("5"));
    EXPECT_EQ(m.value("five"), before.value("5"));
    // Must replace the renamed entry: a lookup that missed it would append a second "five" and
    // make the size 101.
    m.insert("five", 0);
    EXPECT_EQ(m.size(), qsizetype(expected.size()));
}

TEST(ValueTest, ReferenceParts)
{
    const DocumentReference ref { "users/U1/recording/R1" };
    EXPECT_EQ(ref.id(), "R1");
    EXPECT_EQ(ref.collectionPath(), "users/U1/recording");
}
