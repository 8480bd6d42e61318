/*
 * Checks the number helpers against tables of inputs and expected results: short labels, trimmed
 * zeros, tick steps, tick lists and finite numbers read from a Value. The tests share only the
 * constants for infinity and NaN, so they do not depend on each other's order. Where those
 * constants are passed in, the answer is fixed: an empty label, a step of 1, no ticks or no
 * number.
 */
#include <whiteboard/engine/figures/fig_numbers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ivra::whiteboard::figures {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FigNumbersTest, LabelsBySize)
{
    // Decimals shrink as the size grows: 0.12345 keeps three, 3.14159 two and 1234.5 one. The unit
    // is chosen before rounding, so 999999 stays in thousands and reads 1000k, not 1M.
    const std::pair<double, const char *> cases[] = {
        { 0.12345, "0.123" },
        { 3.14159, "3.14" },
        { 2, "2" },
        { 1234.5, "1234.5" },
        { 12000, "12k" },
        { 12345, "12.3k" },
        { -45678, "-45.7k" },
        { 1500000, "1.5M" },
        { 2345678, "2.35M" },
        { -0.0004, "0" },
        { 999999, "1000k" },
        { 100, "100" },
        { 5e-10, "0" },
        { 0.1 + 0.2, "0.3" },
        // Exact halves of the double round away from zero.
        { 1.125, "1.13" },
        { -1.125, "-1.13" },
        { 100.25, "100.3" },
        { 0.0625, "0.063" },
        { 9.995, "9.99" }, // the double lies just below the half
        { kNaN, "" },
        { kInf, "" },
        { -kInf, "" },
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(figFmtNum(value), QString::fromLatin1(text)) << value;
    EXPECT_TRUE(figFmtNum(1e300).endsWith(u'M'));
}

TEST(FigNumbersTest, TrimsZeros)
{
    const std::pair<const char *, const char *> cases[]
        = { { "1.500", "1.5" }, { "2.00", "2" }, { "100", "100" }, { "-0.000", "0" }, { ".0", "0" }, { "-.0", "0" } };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(fgTrimZeros(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(FigNumbersTest, NiceSteps)
{
    struct Case {
        double span;
        double target;
        double step;
    };
    // For finite positive spans the step is span / target rounded up: 7 / 5 = 1.4 gives 2 and 45 /
    // 5 = 9 gives 10. Zero, negative and non-finite spans fall back to 1.
    const Case cases[] = {
        { 10, 5, 2 }, { 7, 5, 2 }, { 100, 6, 20 }, { 0.3, 4, 0.1 }, { 45, 5, 10 },
        { 12, 0, 20 }, // a target of 0 counts as 1
        { 1000, 1, 1000 }, { 0, 5, 1 }, { -3, 5, 1 }, { kNaN, 5, 1 }, { kInf, 5, 1 },
        { 5e-324, 1, 1 }, // the magnitude underflows
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(figNiceStep(c.span, c.target), c.step) << c.span << " / " << c.target;
}

TEST(FigNumbersTest, Ticks)
{
    struct Case {
        double low;
        double high;
        double step;
        std::vector<double> ticks;
    };
    // Ticks are multiples of the step, so a range from -3.2 starts at -2. As a double, 3 * 0.1
    // lies slightly above 0.3, yet that last tick must stay.
    const Case cases[] = {
        { -3.2, 7.9, 2, { -2, 0, 2, 4, 6 } }, { 0, 10, 2.5, { 0, 2.5, 5, 7.5, 10 } },
        { 0, 0.3, 0.1, { 0, 0.1, 0.2, 3 * 0.1 } }, // integer times step, not repeated sums
        { 5, 1, 1, {} }, { 0, 10, 0, {} }, { 0, 10, -1, {} }, { kNaN, 10, 1, {} }, { 0, kInf, 1, {} },
        { 1e13, 1e13 + 10, 1, {} }, // too many steps from zero
    };
    for (const Case &c : cases) {
        const auto ticks = figTicks(c.low, c.high, c.step);
        // Stops on a length mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ".." << c.high;
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i], c.ticks[i]) << c.low << ".." << c.high << " #" << i;
    }
    // The list is capped at 60 ticks counted from the low end, hence 0 to 59.
    EXPECT_EQ(figTicks(0, 1e9, 1).size(), 60u);
    EXPECT_EQ(figTicks(0, 1e9, 1).back(), 59);
}

TEST(FigNumbersTest, FiniteNumbers)
{
    EXPECT_EQ(fgFiniteNum(Value(3)), 3.0);
    EXPECT_EQ(fgFiniteNum(Value(-2.5)), -2.5);
    EXPECT_EQ(fgFiniteNum(Value(" 4.5 ")), 4.5);
    EXPECT_EQ(fgFiniteNum(Value(kNaN)), std::nullopt);
    EXPECT_EQ(fgFiniteNum(Value(kInf)), std::nullopt);
    EXPECT_EQ(fgFiniteNum(Value("abc")), std::nullopt);
    EXPECT_EQ(fgFiniteNum(Value()), std::nullopt);
    // A bool is not read as 1, nor is a list unwrapped to its single number.
    EXPECT_EQ(fgFiniteNum(Value(true)), std::nullopt);
    EXPECT_EQ(fgFiniteNum(Value(ValueList { 1 })), std::nullopt);
}

} // namespace
} // namespace ivra::whiteboard::figures
