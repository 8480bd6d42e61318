/*
 * Pins the plain text that formula() gives for LaTeX source, with one table of source and expected
 * text per topic. Each row is rendered on its own and compared with EXPECT_EQ, so a wrong row does
 * not hide the rows after it, and the printed source tells which one failed.
 */
#include "math_test_util.h"

#include <gtest/gtest.h>

using ivra::kit::math_test::formula;
using ivra::kit::math_test::MathCase;
using ivra::kit::math_test::u8;

TEST(MathRendererTest, WritesScripts)
{
    // A script turns into small characters as a whole or not at all: x^{n+1} becomes xⁿ⁺¹, while
    // x_{i+b} keeps its underscore and gains parentheses because of the b. A run of digits is one
    // script even without braces, so x^23 gives x²³.
    const MathCase cases[] = {
        { "x^2 + y^2", "x² + y²" },
        { "x^{n+1} x^{n + 1}", "xⁿ⁺¹ xⁿ⁺¹" },
        { "x^23 x^-1 10^{-3}", "x²³ x⁻¹ 10⁻³" },
        { "x^1.5 x^{i\\pi} e^{i\\pi}", "x^(1.5) x^(iπ) e^(iπ)" },
        { "x^a x^{ab}", "x^a x^(ab)" },
        { "90^\\circ 90^{\\circ} f'(x) f^{\\prime}", "90° 90° f′(x) f′" },
        { "A^T A^{\\top} A^* A^{\\ast} A^\\dagger", "Aᵀ Aᵀ A* A* A†" },
        { "a_{ij} x_0 v_{\\beta}", "aᵢⱼ x₀ vᵦ" },
        { "x_b", "x_b" },
        { "x_{i+b} x_{b c}", "x_(i+b) x_(b c)" },
        { "\\lim_{x \\to 0} \\sum_{i=1}^{n} i", "lim_(x→0) ∑ᵢ₌₁ⁿ i" },
        { "\\int_0^1 x\\,dx", "∫₀¹ x dx" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}

TEST(MathRendererTest, WritesFractionsAndRoots)
{
    // Parentheses keep the meaning once the fraction bar is gone: ab/(cd) must not read as ab/c
    // times d, and 3/7 is wrapped directly before x but not before a spaced plus. ½ goes bare
    // before x, yet is wrapped as a numerator.
    const MathCase cases[] = {
        { "\\frac{1}{2}", "½" },
        { "\\frac{1}{2}x", "½x" },
        { "\\dfrac{3}{4} + \\tfrac{1}{8}", "¾ + ⅛" },
        { "\\frac{a+b}{2}", "(a+b)/2" },
        { "\\frac{2}{x+1}", "2/(x+1)" },
        { "\\frac{dy}{dx} \\frac{\\partial f}{\\partial x}", "dy/dx ∂f/∂x" },
        { "\\frac{3}{7}x", "(3/7)x" },
        { "\\frac{3}{7}(x) \\frac{1}{x}\\sqrt{2}", "(3/7)(x) (1/x)√2" },
        { "\\frac{3}{7} + x", "3/7 + x" },
        { "\\frac{ab}{cd}", "ab/(cd)" },
        { "\\frac{x^2}{y_1} \\frac{x}{y_b}", "x²/y₁ x/(y_b)" },
        { "\\frac{a}{\\text{kg}} \\frac{1}{\\text{m s}}", "a/kg 1/(m s)" },
        { "\\frac{a}{b}\\frac{c}{d}", "(a/b)c/d" },
        { "\\frac{\\frac{1}{2}}{3}", "(½)/3" },
        { "\\sqrt{x}, \\sqrt{x+1}, \\sqrt[3]{8}, \\sqrt[4]{16}", "√x, √(x+1), ∛8, ∜16" },
        { "\\sqrt[5]{x}, \\sqrt[n]{x}, \\sqrt[k]{x}, \\sqrt[2]{y}", "⁵√x, ⁿ√x, x^(1/k), √y" },
        { "\\sqrt x \\sqrt{}", "√x √()" },
        { "\\binom{n}{k} \\dbinom{10}{3}", "C(n, k) C(10, 3)" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}

TEST(MathRendererTest, WritesAccentsAsMarks)
{
    // Overline and underbar mark each letter and skip the space, a hat over two letters lands on
    // the last, and empty braces leave nothing behind.
    const MathCase cases[] = {
        { "\\hat{a} \\dot{x} \\ddot{y} \\tilde{n} \\bar{a}", "â ẋ ÿ ñ ā" },
        { "\\vec{v} \\acute{e} \\bar{x}", "v\u20D7 e\u0301 x\u0304" },
        { "\\overline{AB} \\underbar{a b}", "A\u0305B\u0305 a\u0332 b\u0332" },
        { "\\hat{xy}", "xŷ" },
        { "\\hat{}x", "x" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}

TEST(MathRendererTest, WritesChemistry)
{
    // Position decides: the 2 after H is lowered, but the 3 that starts 3H2 stays a count, and a
    // plus touching Na is a charge while a spaced one joins terms.
    const MathCase cases[] = {
        { "\\ce{H2SO4}", "H₂SO₄" },
        { "\\ce{Na+ + Cl- -> NaCl}", "Na⁺ + Cl⁻ → NaCl" },
        { "\\ce{SO4^{2-}} \\ce{Fe^{3+}} \\ce{Ca^2+}", "SO₄²⁻ Fe³⁺ Ca²⁺" },
        { "\\ce{N2 + 3H2 <=> 2NH3}", "N₂ + 3H₂ ⇌ 2NH₃" },
        { "\\ce{A <- B} \\ce{(NH4)2SO4}", "A ← B (NH₄)₂SO₄" },
        { "\\ce{X^{ab}}", "X^ab" },
        { "\\pu{  5  mol  }", "5 mol" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}

TEST(MathRendererTest, TidiesEachSpan)
{
    const MathCase cases[] = {
        { "( x + 1 ) [ a ]", "(x + 1) [a]" },
        { "a , b ; c", "a, b; c" },
        { "a \\quad b \\qquad c", "a b c" },
        { "  x  ", "x" },
        { "a - b", "a − b" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(formula(c.source), u8(c.expected)) << c.source;
}
