/*
 * Checks how TeX math commands turn into plain text, using tables of sources and expected results.
 * Each source passes through formula, which adds the \( and \) delimiters, so the rows are read as
 * math and carry none themselves. The first table covers commands one by one, the second
 * environments and input with missing or surplus braces. On a mismatch the failing source is
 * printed.
 */
#include "math_test_util.h"

#include <gtest/gtest.h>

using ivra::kit::math_test::formula;
using ivra::kit::math_test::MathCase;
using ivra::kit::math_test::u8;

// The rows also fix the spacing: a space after a symbol command goes before a letter (\infty n
// gives ∞n) but stays before a plus sign, and a function name gets a space before a letter but
// none before a parenthesis.
TEST(MathCommandsTest, ProducesTheirText)
{
    // An unknown command loses its name and keeps its argument, while \phantom, \label and \tag
    // drop theirs too. A hyphen becomes a minus sign in math but stays a hyphen inside \text.
    const MathCase cases[] = {
        // symbol commands and spacing after letters and relations
        { "a\\,b\\!c\\{d\\}\\%\\|", "a bc{d}%‖" },
        { "\\alpha x + \\beta +1", "αx + β +1" },
        { "a\\le b, a \\le b", "a≤b, a ≤ b" },
        { "a \\cdot b", "a · b" },
        { "\\infty n", "∞n" },
        { "\\bigcup_{i} A_i \\bigcap B", "⋃ᵢ Aᵢ ⋂ B" },
        { "\\deg \\sup", "° sup" },
        // functions
        { "\\sin x, \\sin(x), \\sin^2 x", "sin x, sin(x), sin² x" },
        { "\\sin\\theta + \\log_2 8 + \\ln\\sqrt{x}", "sin θ + log₂ 8 + ln √x" },
        { "\\operatorname{sgn}(x) \\operatorname*{arg\\,max}", "sgn(x) arg max" },
        // layout, styles, hidden and spacing commands
        { "\\left( x \\right) \\Big[ y \\Big] \\bigl. z", "(x) [y] z" },
        { "\\mathbf{v} \\boldsymbol{\\mu} \\displaystyle x", "v μ x" },
        { "\\color{red}x \\textcolor{blue}{y} \\colorbox{gray}{z}", "x y z" },
        { "\\phantom{x}y \\label{eq}z \\tag{1}", "y z" },
        { "a\\hspace{1cm}b \\kern 3pt c", "a b 3pt c" },
        { "x \\pmod{3}, a \\bmod b", "x (mod 3), a mod b" },
        { "\\overset{def}{=} \\underset{x}{\\max}", "= max" },
        { "\\unknown{x} \\end{foo}y", "x y" },
        { "\\textsuperscript{2} \\textsubscript{3}", "² ₃" },
        // maps, negation, text mode
        { "\\mathbb{R}^n \\mathcal{L} \\Bbb{Z}", "ℝⁿ ℒ ℤ" },
        { "\\not\\in \\not\\subset \\not x \\not= \\not \\equiv", "∉ ⊄ x\u0338 ≠ ≢" },
        { "\\text{if } x>0", "if x>0" },
        { "\\text{a-b} a-b f'", "a-b a−b f′" },
        { "a~b", "a b" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}

TEST(MathCommandsTest, ReadsEnvironmentsAndUnbalancedInput)
{
    // In matrices, commas part the cells and semicolons the rows, and a trailing empty row or cell
    // leaves no separator; aligned rows become lines. An environment left open is closed by the
    // end of input or by the brace of the group around it, so {\begin{pmatrix}1&2}+x still gives
    // (1, 2)+x.
    const MathCase cases[] = {
        { "\\begin{pmatrix}1&2\\\\3&4\\end{pmatrix}", "(1, 2; 3, 4)" },
        { "\\begin{bmatrix} a & b \\\\ c & d \\\\ \\end{bmatrix}", "[a, b; c, d]" },
        { "\\begin{vmatrix}a&b\\\\c&d\\end{vmatrix}", "|a, b; c, d|" },
        { "\\begin{array}{cc}1&2\\end{array}", "[1, 2]" },
        { "\\begin{cases}x&x>0\\\\-x&x\\le0\\end{cases}", "{ x, x>0; −x, x≤0 }" },
        { "\\begin{cases}1 & \\\\ 0 & \\text{else}\\end{cases}", "{ 1; 0, else }" },
        { "\\begin{aligned}a&=b\\\\c&=d\\end{aligned}", "a =b\nc =d" },
        { "\\begin{align*}x&=1\\end{align*}", "x =1" },
        { "\\begin{pmatrix}1&2", "(1, 2)" },
        { "{\\begin{pmatrix}1&2}+x", "(1, 2)+x" },
        { "a}+b", "a+b" },
        { "\\frac{1}{2", "½" },
        { "x \\\\ y", "x\ny" },
        { "x^", "x" },
        { "a\\", "a" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}
