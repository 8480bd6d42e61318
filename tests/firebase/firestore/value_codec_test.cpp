#include "store_fixture.h"
#include "value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ivra::firebase {
namespace {

TEST(ValueCodecTest, EveryKindSurvivesWithItsKind)
{
    const ValueMap document {
        { "null", nullptr },
        { "bool", true },
        { "int", qint64(3) },
        { "double", 3.0 },
        { "negativeZero", -0.0 },
        { "big", std::numeric_limits<qint64>::min() },
        { "tiny", 5e-324 },
        { "infinity", -std::numeric_limits<double>::infinity() },
        { "text", QStringLiteral("é 😀 \"quoted\" \n") },
        { "bytes", QByteArray("\0\xff\x01", 3) },
        { "time", Timestamp { 1'767'603'600'123'457 } },
        { "before1970", Timestamp { -1'000'001 } },
        { "point", GeoPoint { -33.8688, 151.2093 } },
        { "ref", DocumentReference { "users/U1/recording/R1" } },
        { "nested", ValueList { ValueMap { { "a", ValueList { 1, 2.5 } } }, ValueMap {}, ValueList {} } },
        { "looksTagged", ValueMap { { "$t", 5 } } },
        { "dollarKeys", ValueMap { { "$t", 5 }, { "$r", "x" } } },
    };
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

TEST(ValueCodecTest, DamagedTextIsDataLoss)
{
    for (const char *text :
        { "", "[1]", "{\"a\":", "{\"a\":{\"$t\":\"soon\"}}", "{\"a\":{\"$x\":1}}", "{\"a\":18446744073709551615}" }) {
        SCOPED_TRACE(text);
        const Result<ValueMap> decoded = decodeDocument(QByteArray(text));
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().code, "data-loss");
    }
}

} // namespace
} // namespace ivra::firebase
