/*
 * Checks the binary form in which documents are stored. Documents are encoded and decoded again,
 * and must keep their keys, values and kinds; the bytes are also read by Qt's own CBOR parser to
 * compare their structure, and damaged input must give a data-loss error. One test sends many
 * documents through a single DocumentReader, because it carries keys over from one document to the
 * next.
 */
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
    // The comparison of doubles can't tell -0.0 from 0.0, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(decoded->value("negativeZero").toDouble()));
}

TEST(ValueCodecTest, NaNSurvives)
{
    const Result<ValueMap> decoded = decodeDocument(encodeDocument({ { "n", std::nan("") } }));
    ASSERT_TRUE(decoded.ok());
    // NaN never equals itself, so sameKinds can't be used here; the kind and the value are checked
    // one by one.
    EXPECT_TRUE(decoded->value("n").isDouble());
    EXPECT_TRUE(std::isnan(decoded->value("n").toDouble()));
}

// A reader reuses the keys of the document before; it must never hand out a stale one.
TEST(ValueCodecTest, AReaderOfManyDocumentsKeepsEachOnesKeys)
{
    // Neighbours are chosen to tempt a wrong reuse of keys: the same keys again, then swapped,
    // then fewer, then an empty key in first place. "bc" is followed by "b", which is its prefix
    // and also a key of the nested map. A non-ASCII key and an empty document come before the last
    // one, which returns to "a".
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
    // One reader serves the whole loop; a new one for each document would have no earlier keys to
    // reuse.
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
    // The values sit on both sides of each change of width: 23 still fits inline and 24 needs a
    // byte, 255 and 256 part one byte from two, and so on. CBOR stores a negative n as -1 - n, so
    // -24 has the argument 23 and -25 has 24, while -256 and -257 give 255 and 256.
    for (const qint64 n : { 0LL, 23LL, 24LL, 255LL, 256LL, 65'535LL, 65'536LL, 4'294'967'295LL, 4'294'967'296LL, -1LL,
             -24LL, -25LL, -256LL, -257LL, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() }) {
        SCOPED_TRACE(n);
        const Result<ValueMap> decoded = decodeDocument(encodeDocument({ { "n", n } }));
        ASSERT_TRUE(decoded.ok());
        EXPECT_TRUE(sameKinds(decoded->value("n"), n));
    }
    // Each length is used four times in one document: for a key, a text, a byte string and the
    // item count of a list. 23 is held inline, 24 and 255 take one byte, 256 takes two and 65'536
    // takes four.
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
    // The expected texts fix the stored layout: timestamps, geo points and references carry the
    // tags 32769, 32770 and 32771, the double 3.0 is not shortened to an integer, and the map
    // keeps b before a as written. Changing any of these would make existing files unreadable or
    // alter their meaning.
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
        // A document is a map, so each value is wrapped in the single field "f", which the
        // expected text below repeats.
        const QCborValue read = QCborValue::fromCbor(encodeDocument({ { "f", c.value } }), &error);
        ASSERT_EQ(error.error, QCborError::NoError);
        EXPECT_EQ(read.toDiagnosticNotation(QCborValue::Compact), QStringLiteral("{\"f\": %1}").arg(c.diagnostic));
    }
}

TEST(ValueCodecTest, DamagedBytesAreDataLoss)
{
    // Some cases are broken CBOR, while others are well formed but outside what documents use,
    // such as an undefined value, a half-precision float or an unknown tag. Both sorts get the
    // same error. Lengths and counts larger than the remaining input must also end in an error, as
    // must a million nested lists, which could exhaust the stack of a recursive decoder with no
    // depth limit.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "nothing", QByteArray() },
        { "not a map", QByteArray::fromHex("80") },
        { "the old JSON text", QByteArray(R"({"a":1})") },
        { "a key that is not text", QByteArray::fromHex("a10101") },
        { "bytes after the map", QByteArray::fromHex("a000") },
        { "indefinite length", QByteArray::fromHex("bf616101ff") },
        // A map of one field "a" (a1 61 61) whose value is missing or damaged.
        { "cut short", QByteArray::fromHex("a16161") },
        { "a length past the end", QByteArray::fromHex("a161617affffffff") },
        { "a count past the end", QByteArray::fromHex("a161619bffffffffffffffff") },
        { "an integer past qint64", QByteArray::fromHex("a161611bffffffffffffffff") },
        { "a half-precision float", QByteArray::fromHex("a16161f90000") },
        { "an undefined value", QByteArray::fromHex("a16161f7") },
        { "a tag of someone else", QByteArray::fromHex("a16161c100") },
        { "a timestamp of text", QByteArray::fromHex("a16161d980016174") },
        { "a geo point of integers", QByteArray::fromHex("a16161d98002820102") },
        { "a reference of bytes", QByteArray::fromHex("a16161d980034172") },
        // Lists inside lists far past the depth JSON may nest to, as a damaged file could hold.
        { "nested past the limit", QByteArray::fromHex("a16161") + QByteArray(1'000'000, '\x81') + '\0' },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Result<ValueMap> decoded = decodeDocument(c.bytes);
        // Stops at the first input that decodes, since the next line reads the error.
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().code, "data-loss");
    }
}

} // namespace
} // namespace ivra::firebase
