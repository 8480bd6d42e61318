/*
 * Runs whole sentences through ivraMathPlain() and checks which stretches are taken for math and
 * which come back unchanged. The first table is about delimiters, prices, code and Arabic text,
 * the second about commands that stand in prose without delimiters.
 */
#include "math_test_util.h"

#include <gtest/gtest.h>

using namespace ivra::kit;
using ivra::kit::math_test::MathCase;
using ivra::kit::math_test::u8;

TEST(MathSpansTest, FindsMathAndLeavesTextAlone)
{
    // A dollar pair is math only within one line and with no digit after the closing sign, which
    // is why $5 and $10 stay prices and $x$5 stays as typed. An unclosed dollar before a command
    // is dropped even when the command is unknown, as with \foo.
    const MathCase cases[] = {
        // nothing to convert
        { "Use `code` and **bold**, x^2 stays.", "Use `code` and **bold**, x^2 stays." },
        { "It costs $5 and $10 today.", "It costs $5 and $10 today." },
        { "a $x$5 b", "a $x$5 b" },
        { "$$$$", "$$$$" },
        // delimiters
        { "so $x^2$ here", "so x² here" },
        { "so $ x^2 $ here", "so x² here" },
        { "so $x + y$.", "so x + y." },
        { "$$\\frac{1}{2}$$ done", "½ done" },
        { "a \\(x^2\\) b \\[y_1\\] c", "a x² b y₁ c" },
        { "a \\(\\) b", "a  b" },
        { "a \\(x and y", "a \\(x and y" },
        { "line $x\ny$ end", "line $x\ny$ end" },
        // escaped and stray dollars
        { "costs \\$5", "costs $5" },
        { "$\\alpha and more", "α and more" },
        { "$\\foo and more", "\\foo and more" },
        // code is never converted
        { "see `$x^2$` here", "see `$x^2$` here" },
        { "``a`$x$`b`` $y^2$", "``a`$x$`b`` y²" },
        { "```\n$x^2$\n```", "```\n$x^2$\n```" },
        { "a `b\nc` $x^2$", "a `b\nc` x²" },
        // Arabic around math
        { "المعادلة $x^2 + 1 = 0$ ليس لها حل حقيقي", "المعادلة x² + 1 = 0 ليس لها حل حقيقي" },
        { "الحل هو \\(x = \\frac{1}{2}\\) تقريبا", "الحل هو x = ½ تقريبا" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(ivraMathPlain(u8(c.source)), u8(c.expected)) << c.source;
}

TEST(MathSpansTest, ConvertsListedCommandsOutsideMath)
{
    // Prose gets single replacements, not full rendering: r^2 keeps its caret and \frac stays
    // whole. Command names must match to their end, so \alphabet is not read as \alpha, and an
    // unclosed code fence still protects what follows it.
    const MathCase cases[] = {
        { "The angle is 90\\circ and 45^\\circ, 30^{\\circ} too", "The angle is 90° and 45°, 30° too" },
        { "area \\pi r^2 with \\theta \\leq \\Omega", "area π r^2 with θ ≤ Ω" },
        { "\\sqrt 2 \\times \\sqrt 2 = 2, x \\to 0", "√ 2 × √ 2 = 2, x → 0" },
        { "\\textbf{Note:} in \\text{radians} and \\textit{here}", "Note: in radians and here" },
        { "\\alphabet, \\top and \\frac{1}{2} stay", "\\alphabet, \\top and \\frac{1}{2} stay" },
        { "```\n\\pi", "```\n\\pi" },
    };
    for (const MathCase &c : cases)
        EXPECT_EQ(ivraMathPlain(u8(c.source)), u8(c.expected)) << c.source;
}
