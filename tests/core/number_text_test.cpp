/*
 * Pins the text form of numbers, where doubles and integers differ: 3.0 keeps its fraction, 42
 * gets none.
 */
#include <core/number_text.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ivra::numberText;

TEST(NumberTextTest, FollowsTheOriginalRules)
{
    // The pairs sit on both sides of each switch to exponent form: 1e20 is written out but 1e21 is
    // not, and 0.000001 is but 1e-7 is not. Negative zero keeps its sign.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        { 3.0, "3.0" },
        { 0.1, "0.1" },
        { -0.0, "-0.0" },
        { 0.0, "0.0" },
        { 1e21, "1e+21" },
        { 1e20, "100000000000000000000.0" },
        { 123.456, "123.456" },
        { -2.5, "-2.5" },
        { 0.000001, "0.000001" },
        { 1.5e-7, "1.5e-7" },
        { 1e-7, "1e-7" },
        { 2.5e22, "2.5e+22" },
        { 1.0 / 3.0, "0.3333333333333333" },
        { std::numeric_limits<double>::quiet_NaN(), "NaN" },
        { std::numeric_limits<double>::infinity(), "Infinity" },
        { -std::numeric_limits<double>::infinity(), "-Infinity" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(numberText(42), QStringLiteral("42"));
    EXPECT_EQ(numberText(qint64(-7)), QStringLiteral("-7"));
}
