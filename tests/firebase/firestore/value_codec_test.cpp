#include "every_kind.h"
#include "store_fixture.h"
#include "value_codec.h"

#include <QCborValue>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ivra::firebase {
namespace {

TEST(ValueCodecTest, EveryKindSurvivesWithItsKind)
{
    const ValueMap document = everyKindDocument();
    const Result<ValueMap> decoded = decodeDocument(encodeDocument(document));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->keys(), document.keys());
    for (const auto &[key, value] : document) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(sameKinds(decoded->value(key), value));
    }
    EXPECT_TRUE(std::signbit(decoded->value("negativeZero").toDouble()));
}

TEST(ValueCodecTest, NaNSurvives)
{
    const Result<ValueMap> decoded = decodeDocument(encodeDocument({ { "n", std::nan("") } }));
    ASSERT_TRUE(decoded.ok());
    EXPECT_TRUE(decoded->value("n").isDouble());
    EXPECT_TRUE(std::isnan(decoded->value("n").toDouble()));
}

// A reader reuses the keys of the document before; it must never hand out a stale one.
TEST(ValueCodecTest, AReaderOfManyDocumentsKeepsEachOnesKeys)
{
    const ValueMap documents[] = {
        { { "a", 1 }, { "b", 2 } },
        { { "a", 1 }, { "b", 2 } },
        { { "b", 1 }, { "a", 2 } },
        { { "b", 1 } },
        { { "", 1 }, { "b", 2 }, { "c", 3 } },
        { { "bc", 1 }, { "b", ValueMap { { "b", 2 } } } },
        { { "é", 1 } },
        {},
        { { "a", 1 } },
    };
    DocumentReader reader;
    for (const ValueMap &document : documents) {
        SCOPED_TRACE(Value(document).toJsonText().toStdString());
        const Result<ValueMap> decoded = reader.read(encodeDocument(document));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->keys(), document.keys());
        EXPECT_TRUE(sameKinds(Value(*decoded), Value(document)));
    }
}

// Lengths and integers at each width of CBOR's argument (inline, 1, 2, 4 and 8 bytes).
TEST(ValueCodecTest, IntegersAndLengthsAtEveryWidth)
{
    for (const qint64 n : { 0LL, 23LL, 24LL, 255LL, 256LL, 65'535LL, 65'536LL, 4'294'967'295LL, 4'294'967'296LL, -1LL,
             -24LL, -25LL, -256LL, -257LL, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() }) {
        SCOPED_TRACE(n);
        const Result<ValueMap> decoded = decodeDocument(encodeDocument({ { "n", n } }));
        ASSERT_TRUE(decoded.ok());
        EXPECT_TRUE(sameKinds(decoded->value("n"), n));
    }
    for (const qsizetype length : { 23, 24, 255, 256, 65'536 }) {
        SCOPED_TRACE(length);
        const ValueMap document { { QString(length, u'k'), QString(length, u'v') },
            { "bytes", QByteArray(length, 'b') }, { "list", ValueList(size_t(length), Value(true)) } };
        const Result<ValueMap> decoded = decodeDocument(encodeDocument(document));
        ASSERT_TRUE(decoded.ok());
        EXPECT_TRUE(sameKinds(Value(*decoded), Value(document)));
    }
}

// The bytes are standard CBOR, so any CBOR reader (here Qt's) sees the same structure.
TEST(ValueCodecTest, StoredBytesAreStandardCbor)
{
    const struct {
        Value value;
        const char *diagnostic;
    } cases[] = {
        { nullptr, "null" },
        { false, "false" },
        { -300, "-300" },
        { 3.0, "3.0" },
        { std::numeric_limits<double>::infinity(), "inf" },
        { "é", R"("\u00E9")" },
        { QByteArray("\x01\xff", 2), "h'01ff'" },
        { ValueList { 1, ValueMap { { "b", 2 }, { "a", 1 } } }, "[1, {\"b\": 2, \"a\": 1}]" },
        { Timestamp { -1'000'001 }, "32769(-1000001)" },
        { GeoPoint { 1.5, -2.0 }, "32770([1.5, -2.0])" },
        { DocumentReference { "users/U1" }, "32771(\"users/U1\")" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.diagnostic);
        QCborParserError error;
        const QCborValue read = QCborValue::fromCbor(encodeDocument({ { "f", c.value } }), &error);
        ASSERT_EQ(error.error, QCborError::NoError);
        EXPECT_EQ(read.toDiagnosticNotation(QCborValue::Compact), QStringLiteral("{\"f\": %1}").arg(c.diagnostic));
    }
}

TEST(ValueCodecTest, DamagedBytesAreDataLoss)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "nothing", QByteArray() },
        { "not a map", QByteArray("\x80", 1) },
        { "the old JSON text", QByteArray(R"({"a":1})") },
        { "cut short", QByteArray("\xa1\x61" "a", 3) },
        { "a key that is not text", QByteArray("\xa1\x01\x01", 3) },
        { "bytes after the map", QByteArray("\xa0\x00", 2) },
        { "indefinite length", QByteArray("\xbf\x61" "a\x01\xff", 5) },
        { "a length past the end", QByteArray("\xa1\x61" "a\x7a\xff\xff\xff\xff", 8) },
        { "a count past the end", QByteArray("\xa1\x61" "a\x9b\xff\xff\xff\xff\xff\xff\xff\xff", 12) },
        { "an integer past qint64", QByteArray("\xa1\x61" "a\x1b\xff\xff\xff\xff\xff\xff\xff\xff", 12) },
        { "a half-precision float", QByteArray("\xa1\x61" "a\xf9\x00\x00", 6) },
        { "an undefined value", QByteArray("\xa1\x61" "a\xf7", 4) },
        { "a tag of someone else", QByteArray("\xa1\x61" "a\xc1\x00", 5) },
        { "a timestamp of text", QByteArray("\xa1\x61" "a\xd9\x80\x01\x61" "t", 8) },
        { "a geo point of integers", QByteArray("\xa1\x61" "a\xd9\x80\x02\x82\x01\x02", 9) },
        { "a reference of bytes", QByteArray("\xa1\x61" "a\xd9\x80\x03\x41" "r", 8) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Result<ValueMap> decoded = decodeDocument(c.bytes);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().code, "data-loss");
    }
}

} // namespace
} // namespace ivra::firebase
