/*
 * Checks the decoder for documents kept as JSON text. A document with every kind of value must
 * come back with the same keys and kinds, and malformed text must give an empty optional.
 */
#include "every_kind.h"
#include "json_document.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ivra::firebase {
namespace {

TEST(JsonDocumentTest, ReadsEveryKindTheFirstSchemaWrote)
{
    const ValueMap expected = everyKindDocument();
    const std::optional<ValueMap> decoded = decodeJsonDocument(QByteArray(kEveryKindJson));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->keys(), expected.keys());
    for (const auto &[key, value] : expected) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(sameKinds(decoded->value(key), value));
    }
    // -0.0 equals 0.0 as a double, so the comparison above may miss a lost sign.
    EXPECT_TRUE(std::signbit(decoded->value("negativeZero").toDouble()));
    // NaN is unequal even to itself, so it is tested apart from the loop.
    const std::optional<ValueMap> nan = decodeJsonDocument(R"({"n":{"$d":"NaN"}})");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->value("n").toDouble()));
}

TEST(JsonDocumentTest, DamagedTextIsRefused)
{
    // The last number is 2^64 - 1, past what a signed 64-bit integer holds.
    for (const char *text :
        { "", "[1]", "{\"a\":", "{\"a\":{\"$t\":\"soon\"}}", "{\"a\":{\"$x\":1}}", "{\"a\":18446744073709551615}" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeJsonDocument(QByteArray(text)));
    }
}

} // namespace
} // namespace ivra::firebase
