/*
 * Checks the conversion of text with math spans into two forms. The marked form encloses a
 * subscript that has no Unicode characters between two special characters, and the plain form
 * writes it after an underscore; ivraMathUnmark turns the first into the second. Further tests
 * cover input too deep or too large to convert, which must come back unchanged, and characters
 * made of two UTF-16 units, which must not be split.
 */
#include "math_test_util.h"

#include <gtest/gtest.h>

using namespace ivra::kit;
using ivra::kit::math_test::u8;

namespace {

// Private-use code points, to which Unicode assigns no character. They must equal the ones the
// conversion inserts and ivraMathUnmark looks for, or the expected strings here stop matching.
const QChar kStart(0xE000);
const QChar kEnd(0xE001);

QString marked(const QString &inside)
{
    return QString(kStart) + inside + kEnd;
}

} // namespace

TEST(MathTextTest, MarksSubscriptsWithoutUnicodeForm)
{
    // The digit 2 and β have Unicode subscripts, so both forms agree on them; b has none and is
    // marked. The plain form adds parentheses where the subscript is more than letters and digits:
    // F_grav, but x_(i+b). Subscripts inside fractions and matrices are marked too.
    const struct {
        const char *source;
        QString marked;
        const char *plain;
    } cases[] = {
        { "$x_b$", u'x' + marked(QStringLiteral("b")), "x_b" },
        { "$x_{i+b}$", u'x' + marked(QStringLiteral("i+b")), "x_(i+b)" },
        { "$x_2$ and $y_{\\beta}$", u8("x₂ and yᵦ"), "x₂ and yᵦ" },
        { "$\\frac{x_b}{2}$", u8("(x") + marked(QStringLiteral("b")) + u8(")/2"), "(x_b)/2" },
        { "$\\begin{pmatrix}a_b&1\\end{pmatrix}$", u8("(a") + marked(QStringLiteral("b")) + u8(", 1)"), "(a_b, 1)" },
        { "$F_{grav}$", u'F' + marked(QStringLiteral("grav")), "F_grav" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ivraMathMarked(u8(c.source)), c.marked) << c.source;
        EXPECT_EQ(ivraMathPlain(u8(c.source)), u8(c.plain)) << c.source;
    }
}

TEST(MathTextTest, UnmarksEachMarkedRun)
{
    // A run of letters and digits gets a bare underscore, another one parentheses, and so does an
    // empty run. A start mark with no end mark stays as it is. A second start mark inside a run
    // counts as its content, since the run lasts from the first start to the end mark.
    const struct {
        QString marked;
        QString plain;
    } cases[] = {
        { QStringLiteral("no marks"), QStringLiteral("no marks") },
        { u'a' + marked(u8("β2")), u8("a_β2") },
        { u'a' + marked(u8("x→0")) + u'b' + marked(QStringLiteral("c")), u8("a_(x→0)b_c") },
        { u'a' + marked({}), QStringLiteral("a_()") },
        { QStringLiteral("a") + kStart + QStringLiteral("b"), QStringLiteral("a") + kStart + QStringLiteral("b") },
        { kStart + QStringLiteral("a") + kStart + QStringLiteral("b") + kEnd,
            QStringLiteral("_(a") + kStart + QStringLiteral("b)") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ivraMathUnmark(c.marked), c.plain) << c.marked.toStdString();
}

TEST(MathTextTest, ReturnsTheInputWhenItCannotBeConverted)
{
    // In each of the three cases the whole string must come back, dollar signs included, and not a
    // half-converted one.
    const QString deep = QStringLiteral("$") + QString(5000, u'{') + QStringLiteral("x$");
    EXPECT_EQ(ivraMathPlain(deep), deep);
    const QString notChain = QStringLiteral("$") + QStringLiteral("\\not").repeated(3000) + QStringLiteral("x$ tail");
    EXPECT_EQ(ivraMathPlain(notChain), notChain);
    // Each over-line doubles the text; forty of them would need terabytes.
    const QString lines = QStringLiteral("$") + QStringLiteral("\\overline{").repeated(40) + QStringLiteral("AB")
        + QString(40, u'}') + QStringLiteral("$");
    EXPECT_EQ(ivraMathPlain(lines), lines);

    // Nesting as deep as real formulas get still converts.
    const QString nested
        = QStringLiteral("$") + QString(40, u'{') + QStringLiteral("x^2") + QString(40, u'}') + QStringLiteral("$");
    EXPECT_EQ(ivraMathPlain(nested), u8("x²"));
}

TEST(MathTextTest, KeepsSurrogatePairsWhole)
{
    // Two UTF-16 units. The subscript, \not and the backslash each act on one following character,
    // which has to be the full pair; \not then puts its overlay after both halves.
    const QString emoji = u8("😀");
    EXPECT_EQ(ivraMathMarked(QStringLiteral("$x_") + emoji + QStringLiteral("$")), u'x' + marked(emoji));
    EXPECT_EQ(ivraMathPlain(QStringLiteral("$\\not") + emoji + QStringLiteral("$")), emoji + QChar(0x0338));
    EXPECT_EQ(ivraMathPlain(QStringLiteral("$\\") + emoji + QStringLiteral("$")), emoji);
    // A lone surrogate left by a bad cut elsewhere neither crashes nor stops the other spans.
    const QString lone = QString(QChar(0xD83D)) + QStringLiteral(" $x^2$ and $y^") + QChar(0xDE00) + u'$';
    // The span with the stray half loses its dollar signs but keeps y^ as typed, while x^2 before
    // it still becomes x².
    EXPECT_EQ(ivraMathPlain(lone), QString(QChar(0xD83D)) + u8(" x² and y^") + QChar(0xDE00));
}
