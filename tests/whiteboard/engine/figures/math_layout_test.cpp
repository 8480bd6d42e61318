/*
 * Checks the geometry that MathLayout gives to parsed TeX formulas: where glyphs land, how wide
 * and tall boxes grow, and which parts are drawn as strokes. A formula goes through fgMathParse to
 * a tree, and layout turns the tree into an MBox with a width, an ascent, a descent and a list of
 * ops. The tests look ops up by their text and compare offsets, where a negative dy lies above the
 * baseline. The last three tests go on to fit, fgMathBlock and emit, which choose a size or put
 * items on a board.
 */
#include "../render/board_fixture.h"

#include <whiteboard/engine/figures/math_layout.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// Members are built in declaration order: fig takes the board and math takes fig, so this order
// must stay. The member named board hides the fixture function of the same name, which is why
// calls to that function are qualified with BoardFixture.
class MathLayoutTest : public BoardFixture {
protected:
    BoardLayout board = BoardFixture::board(1000);
    Fig fig { board, 0 };
    MathLayout math { fig };

    MBox box(const QString &tex, double size = 40) { return math.layout(fgMathParse(tex), size); }

    // Returns copies, so a caller may pass a temporary box and keep the result, as the sign cases
    // below do. Ops keep their order from the box, which lets a test step to the neighbours of an
    // item.
    static std::vector<MOp> texts(const MBox &b)
    {
        std::vector<MOp> out;
        std::copy_if(
            b.ops.begin(), b.ops.end(), std::back_inserter(out), [](const MOp &op) { return op.text.has_value(); });
        return out;
    }
    // Finds the first op with exactly this text, or nullptr. The pointer leads into b.ops, so b
    // must outlive it, and a repeated symbol is found just once, at its first place.
    static const MOp *textOp(const MBox &b, const QString &text)
    {
        const auto found
            = std::find_if(b.ops.begin(), b.ops.end(), [&](const MOp &op) { return op.text && *op.text == text; });
        return found == b.ops.end() ? nullptr : &*found;
    }
    // Counts ops, not lines: a whole radical sign is one op and adds one.
    static int strokeOps(const MBox &b)
    {
        return int(std::count_if(b.ops.begin(), b.ops.end(), [](const MOp &op) { return op.strokes != nullptr; }));
    }
};

TEST_F(MathLayoutTest, EmptyRowAndNull)
{
    const MBox empty = box(QString());
    // An empty row still has height, 0.4 × 43.2 = 17.28 above the baseline, while a null node has
    // neither ascent nor ops.
    EXPECT_EQ(empty.w, 0);
    EXPECT_DOUBLE_EQ(empty.asc, 0.4 * 43.2);
    EXPECT_EQ(empty.desc, 0);
    const MBox none = math.layout(nullptr, 40);
    EXPECT_EQ(none.w, 0);
    EXPECT_EQ(none.asc, 0);
    EXPECT_TRUE(none.ops.empty());
}

TEST_F(MathLayoutTest, RowSpacingFollowsTheClasses)
{
    // The unit behind the spacing is 1.08 times the font size, so 40 gives 43.2. Gaps are
    // fractions of this unit, but textW takes the plain font size; mixing the two shifts each
    // expected offset.
    const double u = 43.2;
    const MBox eq = box(QStringLiteral("a=b"));
    const MOp *equals = textOp(eq, QStringLiteral("="));
    const MOp *b = textOp(eq, QStringLiteral("b"));
    ASSERT_TRUE(equals && b);
    // A relation gets 0.26 × 43.2 = 11.232 on both sides. The offset of b builds on the measured
    // offset of the equals sign, so the second check covers its right-hand gap alone.
    EXPECT_NEAR(equals->dx, math.textW(QStringLiteral("a"), 40) + 0.26 * u, 1e-9);
    EXPECT_NEAR(b->dx, equals->dx + math.textW(QStringLiteral("="), 40) + 0.26 * u, 1e-9);

    // A minus after nothing, an opening bracket or a relation is a sign: no space around it.
    const QString minus = QStringLiteral("−");
    // The input has an ASCII hyphen, but the parser turns it into the minus sign U+2212, so the
    // ops are searched for that character.
    const struct {
        const char *tex;
        double before; // what the item before the sign leaves after itself
    } unary[] = { { "-x", 0 }, { "a(-b)", 0 }, { "a=-b", 0.26 * u } };
    for (const auto &c : unary) {
        const auto pieces = texts(box(QString::fromUtf8(c.tex)));
        const auto sign = std::find_if(pieces.begin(), pieces.end(), [&](const MOp &op) { return *op.text == minus; });
        // Both the sign and the item after it must exist, because the next check dereferences sign
        // + 1.
        ASSERT_TRUE(sign != pieces.end() && sign + 1 != pieces.end()) << c.tex;
        EXPECT_NEAR((sign + 1)->dx, sign->dx + math.textW(minus, 40), 1e-9) << c.tex;
        // In "-x" the sign comes first and has nothing before it to measure from. In "a=-b" the
        // gap of 11.232 before the sign belongs to the relation, and the minus adds none of its
        // own.
        if (sign != pieces.begin()) {
            const MOp &previous = *(sign - 1);
            EXPECT_NEAR(sign->dx, previous.dx + math.textW(*previous.text, 40) + c.before, 1e-9) << c.tex;
        }
    }
    const MBox binary = box(QStringLiteral("a-b"));
    const MOp *m = textOp(binary, minus);
    ASSERT_TRUE(m);
    // Between two operands the same minus is binary and gets 0.19 × 43.2 = 8.208 on both sides.
    EXPECT_NEAR(m->dx, math.textW(QStringLiteral("a"), 40) + 0.19 * u, 1e-9);
    EXPECT_NEAR(textOp(binary, QStringLiteral("b"))->dx, m->dx + math.textW(minus, 40) + 0.19 * u, 1e-9);
}

TEST_F(MathLayoutTest, Superscript)
{
    const double u = 43.2;
    const MBox b = box(QStringLiteral("x^2"));
    const MOp *two = textOp(b, QStringLiteral("2"));
    ASSERT_TRUE(two);
    // Script size is 0.68 of the base here: 0.68 × 40 = 27.2.
    EXPECT_DOUBLE_EQ(two->size, 27.2);
    const double su = 1.08 * 27.2;
    // The larger of two lifts wins: 0.42 × 43.2 = 18.144 against 30.24 − 0.28 × 29.376 ≈ 22.015.
    // The exponent therefore sits about 22 above the baseline.
    EXPECT_NEAR(two->dy, -std::max(0.42 * u, 0.7 * u - 0.28 * su), 1e-9);
    EXPECT_NEAR(two->dx, math.textW(QStringLiteral("x"), 40) + 0.03 * u, 1e-9);
    EXPECT_GT(b.asc, 0.7 * u);
}

TEST_F(MathLayoutTest, FractionStacksAroundItsBar)
{
    // The pairs fit max(15, 0.9 × size): 20 gives 18, while 15 and 10 would give 13.5 and 9 and
    // are held at 15. At size 10 the parts are thus larger than the surrounding text.
    for (const auto &[size, inner] : { std::pair { 20.0, 18.0 }, { 15.0, 15.0 }, { 10.0, 15.0 } }) {
        const MBox f = box(QStringLiteral("\\frac{1}{2}"), size);
        const MOp *num = textOp(f, QStringLiteral("1"));
        const MOp *den = textOp(f, QStringLiteral("2"));
        ASSERT_TRUE(num && den);
        EXPECT_DOUBLE_EQ(num->size, inner);
        EXPECT_DOUBLE_EQ(den->size, inner);
        ASSERT_EQ(strokeOps(f), 1);
        // The assertion above guarantees that a stroke op is found, so the iterator can be
        // dereferenced here.
        const auto bar = std::find_if(f.ops.begin(), f.ops.end(), [](const MOp &op) { return op.strokes; })->lines();
        const double barY = bar.front().front().y();
        // At size 20 the bar lies near −0.3 × 21.6 = −6.48, which is above the baseline.
        EXPECT_NEAR(barY, -0.3 * 1.08 * size, 1);
        EXPECT_LT(num->dy, barY);
        EXPECT_GT(den->dy, barY);
        EXPECT_GT(f.asc + f.desc, 2 * 0.7 * 1.08 * inner);
    }
}

TEST_F(MathLayoutTest, RadicalsWithAndWithoutIndex)
{
    const MBox plain = box(QStringLiteral("\\sqrt{x}"));
    EXPECT_EQ(strokeOps(plain), 1);
    EXPECT_NEAR(textOp(plain, QStringLiteral("x"))->dx, 0.5 * 43.2, 1e-9);
    // The body starts at 21.6, so a width beyond its text plus 25.92 means the radical leaves more
    // than 4.32 to the right of it.
    EXPECT_GT(plain.w, math.textW(QStringLiteral("x"), 40) + 0.6 * 43.2);
    for (const double s : { 40.0, 16.0 }) {
        // The box holds the op the pointer points into: keep it alive while the pointer is read.
        const MBox indexed = box(QStringLiteral("\\sqrt[3]{x}"), s);
        const MOp *index = textOp(indexed, QStringLiteral("3"));
        ASSERT_TRUE(index);
        // The index is half the font size but at least 12: 40 gives 20, and 16 gives 12 instead of
        // 8.
        EXPECT_DOUBLE_EQ(index->size, std::max(12.0, s / 2));
    }
}

TEST_F(MathLayoutTest, LimitsStackOnSumsAndSitBesideIntegrals)
{
    const double u = 43.2;
    const MBox sum = box(QStringLiteral("\\sum_{i=1}^{n}"));
    const MOp *n = textOp(sum, QStringLiteral("n"));
    const MOp *i = textOp(sum, QStringLiteral("i"));
    ASSERT_TRUE(n && i);
    // A limit above must clear −39.744 and one below must pass 12.96. The upper one is also
    // centred on the box, with its width measured at the script size of 27.2.
    EXPECT_LT(n->dy, -0.92 * u);
    EXPECT_GT(i->dy, 0.3 * u);
    EXPECT_NEAR(n->dx + math.textW(QStringLiteral("n"), 27.2) / 2, sum.w / 2, 1e-9);

    const MBox integral = box(QStringLiteral("\\int_0^1"));
    const MOp *low = textOp(integral, QStringLiteral("0"));
    const MOp *high = textOp(integral, QStringLiteral("1"));
    ASSERT_TRUE(low && high);
    // Both limits are placed from 0.54 × 43.2 = 23.328. The lower one is pulled back to 17.28 and
    // the upper one pushed on to 24.192, so they do not share a left edge.
    EXPECT_NEAR(low->dx, 0.54 * u - 0.14 * u, 1e-9);
    EXPECT_NEAR(high->dx, 0.54 * u + 0.02 * u, 1e-9);
    EXPECT_LT(high->dy, 0);
    EXPECT_GT(low->dy, 0);
}

TEST_F(MathLayoutTest, DelimitersStretchOnlyAroundTallBodies)
{
    const MBox low = box(QStringLiteral("\\left( x \\right)"));
    EXPECT_TRUE(textOp(low, QStringLiteral("(")) && textOp(low, QStringLiteral(")")));
    EXPECT_EQ(strokeOps(low), 0);
    const MBox tall = box(QStringLiteral("\\left( \\frac{a}{b} \\right)"));
    // Around a tall body the brackets turn from text ops into stroke ops, so looking them up by
    // text must find nothing.
    EXPECT_FALSE(textOp(tall, QStringLiteral("(")));
    EXPECT_EQ(strokeOps(tall), 3); // the bar and the two marks
    // The parser stores angle brackets as < and >, and the layout sets them as the mathematical
    // characters searched for here.
    const MBox angle = box(QStringLiteral("\\left\\langle x \\right\\rangle"));
    EXPECT_TRUE(textOp(angle, QStringLiteral("⟨")) && textOp(angle, QStringLiteral("⟩")));
}

TEST_F(MathLayoutTest, MatricesFrameByEnvironment)
{
    const MBox plain = box(QStringLiteral("\\begin{matrix} 1 & 2 \\\\ m & 4 \\end{matrix}"));
    EXPECT_EQ(strokeOps(plain), 0);
    const MOp *one = textOp(plain, QStringLiteral("1"));
    const MOp *two = textOp(plain, QStringLiteral("2"));
    const MOp *m = textOp(plain, QStringLiteral("m"));
    const MOp *four = textOp(plain, QStringLiteral("4"));
    ASSERT_TRUE(one && two && m && four);
    // Rows stack, columns centre their cells, the block is centred 0.3·u above the baseline.
    const double cell = 0.95 * 40;
    // The m is wider than the 1 above it, so equal centres tell centring apart from left
    // alignment.
    EXPECT_LT(one->dy, m->dy);
    EXPECT_DOUBLE_EQ(one->dy, two->dy);
    EXPECT_NEAR(
        one->dx + math.textW(QStringLiteral("1"), cell) / 2, m->dx + math.textW(QStringLiteral("m"), cell) / 2, 1e-9);
    EXPECT_GT(four->dx, m->dx + math.textW(QStringLiteral("m"), cell));
    // The middle of the box lies (asc − desc) / 2 above the baseline, so the difference is twice
    // 12.96, or 25.92.
    EXPECT_NEAR(plain.asc - plain.desc, 2 * 0.3 * 43.2, 1e-9);

    const MBox cases = box(QStringLiteral("\\begin{cases} x & a \\\\ y & b \\end{cases}"));
    ASSERT_EQ(strokeOps(cases), 1);
    EXPECT_TRUE(cases.ops.front().strokes); // the brace comes before the cells
    EXPECT_EQ(strokeOps(box(QStringLiteral("\\begin{pmatrix} 1 \\\\ 2 \\end{pmatrix}"))), 2);
}

TEST_F(MathLayoutTest, FitShrinksWideFormulas)
{
    const MNodePtr node = fgMathParse(QStringLiteral("a+b+c+d"));
    const double natural = math.layout(node, 40).w;
    // A formula that fits keeps the width it has at size 40; fit does not enlarge it to use the
    // spare room.
    EXPECT_NEAR(math.fit(node, natural + 1).w, natural, 1e-9);
    // Twice too wide goes straight to 20 and stays there.
    const MBox half = math.fit(node, natural / 2);
    EXPECT_NEAR(half.w, math.layout(node, 20).w, 1e-9);
    const MBox third = math.fit(node, natural / 1.5);
    // Just an upper bound is checked here, with 1 of slack, not the exact size that fit settles
    // on.
    EXPECT_LT(third.w, natural / 1.5 + 1);
}

TEST_F(MathLayoutTest, BlockEmitsTextsThenOneStrokeItemAndMovesTheCursor)
{
    // The cursor is read first, because fgMathBlock moves board.y.
    const double y0 = board.y;
    fgMathBlock(fig, QStringLiteral("x+1=\\frac{3}{4}"), board.palette.ink);
    ASSERT_GE(board.items.size(), 2u);
    EXPECT_EQ(board.items.back()->kind(), InkItem::Kind::stroke);
    // Writing i + 1 < size() instead of i < size() − 1 keeps the unsigned subtraction from
    // wrapping.
    for (size_t i = 0; i + 1 < board.items.size(); ++i)
        EXPECT_EQ(board.items[i]->kind(), InkItem::Kind::text);
    // Measuring on a second board leaves the items and cursor of the first one as fgMathBlock left
    // them.
    BoardLayout other = BoardFixture::board(1000);
    Fig fresh { other, 0 };
    MathLayout measure(fresh);
    // The usable width is 1000 less a margin of 36 on both sides, or 928.
    const MBox b = measure.fit(fgMathParse(QStringLiteral("x+1=\\frac{3}{4}")), 1000 - 72);
    // The 8 covers 4 above the formula, which the next check uses to find the baseline at y0 + 4 +
    // b.asc, and 4 below it.
    EXPECT_NEAR(board.y, y0 + b.asc + b.desc + 8, 1e-9);
    EXPECT_NEAR(board.items.front()->bounds().top(), y0 + 4 + b.asc - 0.7 * 43.2, 12);
}

TEST_F(MathLayoutTest, AdjacentTextsMergeIntoRunsByScript)
{
    BoardLayout b = BoardFixture::board(1000);
    Fig f { b, 0 };
    MathLayout m(f);
    // "2x" is one run; the Arabic word beside it is another.
    m.emit(m.layout(fgMathParse(QStringLiteral("2x\\text{س}")), 40), 100, 100, b.palette.ink);
    // The parser yields three nodes, 2, x and the word, yet two items reach the board. It also
    // shows that no stroke item is added for a formula without strokes.
    EXPECT_EQ(b.items.size(), 2u);
}

} // namespace
} // namespace ivra::whiteboard
