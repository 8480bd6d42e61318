/*
 * Checks the way from typed formulas to numbers. normalizeExpr turns raw text into either a plain
 * expression or the position of a vertical line, and parseExpr turns text into an object whose
 * eval(x) gives the value. realPow covers powers of negative bases, and figures::parseNumber
 * accepts numbers and constant expressions. Text that cannot be read gives an empty result, while
 * a readable formula with no real value at some x evaluates to NaN or infinity.
 */
#include <whiteboard/engine/figures/expr.h>
#include <whiteboard/engine/figures/number_parse.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ivra::whiteboard {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NormalizeExpr, CleansUpTypedText)
{
    // The outer blanks and the y = or f(x)= prefix go, but a blank after the equals sign stays,
    // hence the leading space in two results. In 1,2,3 the first comma becomes a decimal point and
    // the second stays. θ is rewritten to x, so it acts as the variable.
    const struct {
        const char16_t *in;
        const char16_t *out;
    } cases[] = {
        { u"x²−1", u"x^(2)-1" }, { u"x⁻¹", u"x^(-1)" }, { u"3×4÷2", u"3*4/2" }, { u"٣٫٥", u"3.5" }, { u"۱۲", u"12" },
        { u"2,5x", u"2.5x" }, { u"1,2,3", u"1.2,3" }, { u"√x", u"sqrtx" }, { u"2π", u"2pi" }, { u"sinθ", u"sinx" },
        { u"a_1", u"a1" }, { u"  y = 2x + 1 ", u" 2x + 1" }, { u"f(x)=2x+1", u"2x+1" }, { u"Y = 2X", u" 2x" },
        { u"x ∈ 𝔸", u"x ∈ 𝔸" }, // a letter outside the basic plane stays whole
    };
    for (const auto &c : cases) {
        const auto n = normalizeExpr(QString::fromUtf16(c.in));
        ASSERT_TRUE(n && n->expr) << QString::fromUtf16(c.in).toStdString();
        EXPECT_EQ(*n->expr, QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
        EXPECT_FALSE(n->verticalX);
    }
}

TEST(NormalizeExpr, VerticalLinesAndRefusals)
{
    // A line x = number fills verticalX and leaves expr unset, so a caller has to look at which of
    // the two is present.
    EXPECT_EQ(normalizeExpr(QStringLiteral("x = 3"))->verticalX, 3.0);
    EXPECT_EQ(normalizeExpr(QStringLiteral("x = - 2.5"))->verticalX, -2.5);
    EXPECT_FALSE(normalizeExpr(QStringLiteral("x = 3"))->expr);
    // Refused are a malformed number, a right side that is not a number, an unknown left side, a
    // second equals sign and blank text.
    for (const char *refused : { "x = 1.2.3", "x = 2t", "z = 2x", "y = x = 2", "", "   " })
        EXPECT_FALSE(normalizeExpr(QString::fromUtf8(refused))) << refused;
    // The longest accepted text has 200 characters.
    EXPECT_TRUE(normalizeExpr(QString(200, u'1')));
    EXPECT_FALSE(normalizeExpr(QString(201, u'1')));
}

TEST(ParseExpr, EvaluatesTheWaysStudentsWrite)
{
    // The table fixes precedence. Powers group from the right, so 2^3^2 is 2^9 = 512, and bind
    // tighter than a leading minus. 1/2x runs left to right: at 4 it is 0.5 · 4 = 2, not 1/8. A
    // function without brackets takes the product after it but stops at /, + or another function,
    // so sin pi/2 is sin(pi)/2 and ln 2x + 1 at 0.5 is ln(1) + 1. A comma is a decimal sign, so
    // 1,000 is 1. round(-2.5) gives -2, the half going up.
    const struct {
        const char16_t *text;
        double x;
        double value;
    } cases[] = {
        { u"y = 2x + 1", 3, 7 },
        { u"f(x) = 2x+1", 3, 7 },
        { u"-x^2", 3, -9 },
        { u"2^-1", 0, 0.5 },
        { u"2^3^2", 0, 512 },
        { u"1/2x", 4, 2 },
        { u"2(x+1)", 1, 4 },
        { u"(x+1)(x-1)", 3, 8 },
        { u"2|x|", -3, 6 },
        { u"x sin x", 0.5, 0.5 * std::sin(0.5) },
        { u"sin 2x", 0.25, std::sin(0.5) },
        { u"sin x^2", 2, std::sin(4.0) },
        { u"ln 2x + 1", 0.5, 1 },
        { u"sin x cos x", 0.3, std::sin(0.3) * std::cos(0.3) },
        { u"sin pi/2", 0, std::sin(M_PI) / 2 },
        { u"sin(pi/2)", 0, 1 },
        { u"sin^2 x + cos^2 x", 0.7, 1 },
        { u"log2(8)", 0, 3 },
        { u"log(100)", 0, 2 },
        { u"log10(x)", 1000, 3 },
        { u"ln(e)", 0, 1 },
        { u"|x - 2|", 0, 2 },
        { u"||x||", -2, 2 },
        { u"round(-2.5)", 0, -2 },
        { u"sign(0)", 0, 0 },
        { u"tanh(25)", 0, 1 },
        { u"(-8)^(1/3)", 0, -2 },
        { u"(-8)^(2/3)", 0, 4 },
        { u"(-32)^0.2", 0, -2 },
        { u"cbrt(-27)", 0, -3 },
        { u"√x", 9, 3 },
        { u"x²−1", 3, 8 },
        { u"٢x + ١", 2, 5 },
        { u"2,5x", 2, 5 },
        { u"1,000", 0, 1 },
        { u"1.2.3", 0, 1.2 },
        { u".5x", 2, 1 },
        { u"theta + t", 1, 2 },
        { u"x-(x-(x-(x-1)))", 5, 1 },
        { u"(x^2)^2 / x^3", -2, -2 },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto parsed = parseExpr(text);
        ASSERT_TRUE(parsed) << text.toStdString();
        EXPECT_NEAR(parsed->eval(c.x), c.value, 1e-9) << text.toStdString();
    }
    // Exact here, where the table above allows a difference of 1e-9.
    EXPECT_EQ(parseExpr(QStringLiteral("tanh(25)"))->eval(0), 1.0);
    // These formulas parse; the trouble shows up only at evaluation. A missing real value gives
    // NaN, and a pole gives a signed infinity.
    EXPECT_TRUE(std::isnan(parseExpr(QStringLiteral("(-8)^0.5"))->eval(0)));
    EXPECT_TRUE(std::isnan(parseExpr(QStringLiteral("sqrt(x)"))->eval(-1)));
    EXPECT_EQ(parseExpr(QStringLiteral("1/x"))->eval(0), kInf);
    EXPECT_EQ(parseExpr(QStringLiteral("ln x"))->eval(0), -kInf);
}

// Operands that are x or a number ride in the step that uses them, on either side: every place
// an operand can come from keeps the order of a non-commuting operation.
TEST(ParseExpr, KeepsTheOrderOfOperands)
{
    // Each formula is paired with the same calculation in C++, whose operand order is the
    // reference.
    const struct {
        const char *text;
        double (*value)(double);
    } cases[] = {
        { "2 - x", [](double x) { return 2 - x; } },
        { "x / 4", [](double x) { return x / 4; } },
        { "2^x", [](double x) { return std::pow(2, x); } },
        { "x^1.5", [](double x) { return std::pow(x, 1.5); } },
        { "x - x^2", [](double x) { return x - x * x; } },
        { "x^2 - x", [](double x) { return x * x - x; } },
        { "1 / (x + 3)", [](double x) { return 1 / (x + 3); } },
        { "(x + 3) / 2", [](double x) { return (x + 3) / 2; } },
        { "x / (x + 1)", [](double x) { return x / (x + 1); } },
        { "(x + 1) / x", [](double x) { return (x + 1) / x; } },
        { "(x + 1) - 2x^3", [](double x) { return (x + 1) - 2 * x * x * x; } },
        { "(x + 1)^(x - 1)", [](double x) { return std::pow(x + 1, x - 1); } },
        { "(x - 1)(x - 2)(x - 3) / (x + 1)", [](double x) { return (x - 1) * (x - 2) * (x - 3) / (x + 1); } },
        { "log2(x) - ln(x)", [](double x) { return std::log2(x) - std::log(x); } },
    };
    for (const auto &c : cases) {
        const auto parsed = parseExpr(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed) << c.text;
        // Both samples are positive, which keeps the logarithms and x^1.5 defined, and neither is
        // 2, where 2^x and x^2 would agree. A swapped 2 - x shows at 0.7 as -1.3 instead of 1.3.
        for (const double x : { 0.7, 2.5 })
            EXPECT_NEAR(parsed->eval(x), c.value(x), 1e-12) << c.text << " at " << x;
    }
}

// Dividing by a power of two is done as a product, which must give the quotient exactly; any
// other divisor stays a division.
TEST(ParseExpr, DividesByConstantsExactly)
{
    // 4, 0.125 and 1024 are powers of two; 3 and 0.1 are not, and their reciprocals have no exact
    // double, so multiplying could round differently.
    for (const char *divisor : { "4", "0.125", "1024", "3", "0.1" }) {
        const auto parsed = parseExpr(QStringLiteral("x / ") + QString::fromUtf8(divisor));
        ASSERT_TRUE(parsed) << divisor;
        const double k = std::strtod(divisor, nullptr);
        // The extremes reach the ends of the double range: -1e-308 is already subnormal, and 1e308
        // / 0.125 overflows to infinity. The comparison is exact, without a tolerance.
        for (const double x : { 0.7, -1e-308, 1e308, 3.0 })
            EXPECT_EQ(parsed->eval(x), x / k) << x << " / " << divisor;
    }
}

TEST(ParseExpr, DegreeMode)
{
    // With true as second argument, sin and cos take degrees and asin returns them. Left out,
    // angles are radians, so sin(90) is about 0.894.
    EXPECT_NEAR(parseExpr(QStringLiteral("sin(90)"), true)->eval(0), 1, 1e-12);
    EXPECT_NEAR(parseExpr(QStringLiteral("asin(1)"), true)->eval(0), 90, 1e-9);
    EXPECT_NEAR(parseExpr(QStringLiteral("cos x"), true)->eval(60), 0.5, 1e-12);
    EXPECT_NEAR(parseExpr(QStringLiteral("sin(90)"))->eval(0), std::sin(90.0), 1e-12);
}

TEST(ParseExpr, SameFunctionWhateverThePrefix)
{
    // At -1.5 each spelling must give 2 · -1.5 + 1 = -2 exactly.
    for (const char *text : { "y = 2x + 1", "f(x) = 2x+1", "2x+1" }) {
        const auto parsed = parseExpr(QString::fromUtf8(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_TRUE(parsed->usesX);
        EXPECT_EQ(parsed->eval(-1.5), -2.0) << text;
    }
}

TEST(ParseExpr, RefusesWhatItCannotRead)
{
    // x = 3 is refused here although normalizeExpr accepts it: a vertical line is not a function
    // of x. Likewise a1 can come out of normalizing a_1 but is no known name.
    for (const char *text : { "|x", "(x", "x)", "sin^-1 x", "sin", "a1", "x = 3", "2 $ 3", "x +", "..", "*2", "" })
        EXPECT_FALSE(parseExpr(QString::fromUtf8(text))) << text;
}

TEST(ParseExpr, LimitsBoundTheWork)
{
    // Builds n openings, one x and n closings, so n is the nesting depth.
    const auto nested = [](int n, const char *open, const char *close) {
        return QString::fromUtf8(open).repeated(n) + u'x' + QString::fromUtf8(close).repeated(n);
    };
    // Depth 39 passes and 40 fails, for brackets and for chained minus signs alike, although the
    // minus signs need no closing.
    EXPECT_TRUE(parseExpr(nested(39, "(", ")")));
    EXPECT_FALSE(parseExpr(nested(40, "(", ")")));
    EXPECT_TRUE(parseExpr(QString(39, u'-') + u'x'));
    EXPECT_FALSE(parseExpr(QString(40, u'-') + u'x'));
    // 120 tokens pass, 121 do not; a hostile text of the longest length fails fast.
    EXPECT_TRUE(parseExpr(QStringLiteral("x").repeated(120)));
    EXPECT_FALSE(parseExpr(QStringLiteral("x").repeated(121)));
    EXPECT_FALSE(parseExpr(QStringLiteral("|").repeated(200)));
    EXPECT_FALSE(parseExpr(QStringLiteral("-(").repeated(100)));
}

TEST(RealPow, OddRootsOfNegatives)
{
    // std::pow gives NaN for a negative base with a fractional exponent. Here exponents close to a
    // fraction with an odd denominator use the real root: -8 to 2/3 is (-2)² = 4, and 0.2 counts
    // as 1/5. An exponent of 1/2 still gives NaN.
    EXPECT_DOUBLE_EQ(realPow(-8, 1.0 / 3), -2);
    EXPECT_NEAR(realPow(-8, 2.0 / 3), 4, 1e-12);
    EXPECT_NEAR(realPow(-32, 0.2), -2, 1e-12);
    EXPECT_EQ(realPow(-2, 3), -8);
    EXPECT_TRUE(std::isnan(realPow(-8, 0.5)));
    // Differs from std::pow, which returns 1 for any base to the power 0, even NaN.
    EXPECT_TRUE(std::isnan(realPow(kNaN, 0)));
    EXPECT_EQ(realPow(-2, kInf), kInf);
}

TEST(ParseNumber, NumbersAndConstantExpressions)
{
    EXPECT_EQ(figures::parseNumber(Value(QStringLiteral("3/4"))), 0.75);
    EXPECT_EQ(figures::parseNumber(Value(QStringLiteral("2pi"))), 6.283185307179586);
    // Infinity counts as a number, but NaN does not, whether it comes from sqrt(-1) or is passed
    // in directly. Expressions that contain x are refused because they have no single value.
    EXPECT_EQ(figures::parseNumber(Value(QStringLiteral("1/0"))), kInf);
    EXPECT_EQ(figures::parseNumber(Value(5)), 5.0);
    EXPECT_EQ(figures::parseNumber(Value(2.5)), 2.5);
    EXPECT_FALSE(figures::parseNumber(Value(QStringLiteral("x+1"))));
    EXPECT_FALSE(figures::parseNumber(Value(QStringLiteral("sqrt(-1)"))));
    EXPECT_FALSE(figures::parseNumber(Value(kNaN)));
    EXPECT_FALSE(figures::parseNumber(Value(ValueList {})));
    EXPECT_FALSE(figures::parseNumber(Value()));
}

} // namespace
} // namespace ivra::whiteboard
