/*
 * Checks how TeX source becomes a tree of MNode objects, and how the parser bounds its work on
 * long or deeply nested input. The first test passes source through fgMathParse, flattens the tree
 * with shape and compares the result with an expected string. The other tests read symbol classes
 * and tokens directly. Since the expected strings depend on the notation in shape, a change there
 * means changing the table too.
 */
#include <whiteboard/engine/figures/math_node.h>

#include <QStringList>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// A compact picture of a tree: rows in brackets, symbols as themselves.
QString shape(const MNodePtr &n)
{
    // A dash marks a missing child, which differs from an empty row, written []. For example, x^
    // gives script(x,[],-): an empty superscript and no subscript.
    if (!n)
        return QStringLiteral("-");
    using K = MNode::Kind;
    switch (n->kind) {
    case K::row: {
        QStringList items;
        for (const auto &c : n->children)
            items << shape(c);
        return u'[' + items.join(u' ') + u']';
    }
    case K::sym:
        return n->text;
    // The prefixes keep functions, operators and text apart from plain symbols that have the same
    // letters.
    case K::fn:
        return QStringLiteral("fn:") + n->text;
    case K::text:
        return QStringLiteral("text:") + n->text;
    case K::space:
        return QStringLiteral("space:") + QString::number(n->space);
    case K::arrow:
        return QStringLiteral("arrow:") + QString::number(n->arrow);
    case K::script:
        // The superscript is written before the subscript whatever the source order, so x^2_3 and
        // x_3^2 give the same string.
        return QStringLiteral("script(") + shape(n->base) + u',' + shape(n->sup) + u',' + shape(n->sub) + u')';
    case K::frac:
        return QStringLiteral("frac(") + shape(n->num) + u',' + shape(n->den) + u')';
    case K::sqrt:
        // The index is optional plain text, not a subtree, so it is printed directly, and its
        // braces vanish when there is none.
        return QStringLiteral("sqrt") + (n->index ? u'{' + *n->index + u'}' : QString()) + u'(' + shape(n->body) + u')';
    case K::delim:
        // A side without a delimiter holds a dot. An unclosed \left( x therefore prints as
        // delim([x]. with the dot standing on the right.
        return QStringLiteral("delim") + n->left + shape(n->body) + n->right;
    case K::accent:
        return n->accent + u'(' + shape(n->body) + u')';
    case K::op:
        return QStringLiteral("op:") + n->op;
    case K::matrix: {
        QStringList rows;
        // Cells are joined with & and rows with a slash, so uneven rows stay visible:
        // [1]&[2]&[3]/[5]/[6] has one row of three cells and two rows of one.
        for (const auto &r : n->rows) {
            QStringList cells;
            for (const auto &c : r)
                cells << shape(c);
            rows << cells.join(u'&');
        }
        return n->env + u'{' + rows.join(u'/') + u'}';
    }
    }
    return {};
}

QString parsed(const QString &tex)
{
    return shape(fgMathParse(tex));
}

TEST(MathParse, FormulasToTrees)
{
    // Some results are easy to misread. An unbraced argument takes one token, so x^23 raises just
    // the 2 and leaves 3 beside it. A second superscript or prime does not join the first. A
    // matrix keeps three columns and three rows, and a trailing row break adds no empty row. At
    // the top level, a row break or a stray closing brace ends the formula.
    const struct {
        const char16_t *tex;
        const char16_t *tree;
    } cases[] = {
        { u"$\\frac{a}{b}$", u"[frac([a],[b])]" },
        { u"\\[\\frac{a}{b}\\]", u"[frac([a],[b])]" },
        { u"\\frac ab", u"[frac(a,b)]" },
        { u"$$x$$", u"[x]" },
        { u"$\\(x\\)$", u"[x]" },
        { u"\\frac12", u"[frac(1,2)]" },
        { u"x^2_3", u"[script(x,2,3)]" },
        { u"x_3^2", u"[script(x,2,3)]" },
        { u"x^2^3", u"[script(x,2,-) 3]" },
        { u"x^23", u"[script(x,2,-) 3]" },
        { u"f''", u"[script(f,′,-) ']" },
        { u"f'(x)", u"[script(f,′,-) ( x )]" },
        { u"a-b*c", u"[a − b × c]" },
        { u"\\sqrt[3]{x}", u"[sqrt{3}([x])]" },
        { u"\\sqrt{x}", u"[sqrt([x])]" },
        { u"\\left( \\frac12 \\right)", u"[delim([frac(1,2)])]" },
        { u"\\left\\{ x \\right.", u"[delim{[x].]" },
        { u"\\left( x", u"[delim([x].]" },
        { u"\\left\\langle x \\right\\rangle", u"[delim<[x]>]" },
        { u"\\text{speed = 5 m/s}", u"[text:speed = 5 m/s]" },
        { u"\\text{50\\%}", u"[text:50%]" },
        { u"\\text{a \\alpha {b}}", u"[text:a \\alpha {b}]" },
        { u"\\begin{pmatrix} 1 & 2 \\\\ 3 & 4 \\\\ \\end{pmatrix}", u"[pmatrix{[1]&[2]/[3]&[4]}]" },
        { u"\\begin{matrix}1&2&3&4\\\\5\\\\6\\\\7\\end{matrix}", u"[matrix{[1]&[2]&[3]/[5]/[6]}]" },
        { u"a \\\\ b", u"[a]" },
        { u"a } b", u"[a]" },
        { u"\\displaystyle \\sum_{i=1}^{n} i", u"[script(op:sum,[n],[i = 1]) i]" },
        { u"\\int_0^1 x\\,dx", u"[script(op:int,1,0) x space:0.17 d x]" },
        { u"\\foo", u"[text:foo]" },
        { u"\\alpha\\beta", u"[α β]" },
        { u"\\vec{v} \\overline{AB} \\hat x", u"[vec([v]) bar([A B]) hat(x)]" },
        { u"x \\to \\infty \\Rightarrow y \\gets z", u"[x arrow:1 ∞ arrow:2 y arrow:-1 z]" },
        { u"\\sin x \\le \\lim", u"[fn:sin x ≤ op:lim]" },
        { u"\\{ \\| \\lbrace", u"[{ ∥ {]" },
        { u"\\", u"[]" },
        { u"x^", u"[script(x,[],-)]" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsed(QString::fromUtf16(c.tex)), QString::fromUtf16(c.tree))
            << QString::fromUtf16(c.tex).toStdString();
}

TEST(MathParse, SpacingClassesOfSymbols)
{
    const MNodePtr row = fgMathParse(QStringLiteral("a-b*c<d,(e)\\pm\\in\\alpha"));
    std::vector<MClass> classes;
    for (const auto &c : row->children)
        classes.push_back(c->cls);
    using C = MClass;
    // There is one class per symbol of the input, fourteen in order. A symbol keeps its class
    // whatever stands next to it: \pm directly before \in is still binary.
    const std::vector<MClass> expected { C::ord, C::bin, C::ord, C::bin, C::ord, C::rel, C::ord, C::punct, C::open,
        C::ord, C::close, C::bin, C::rel, C::ord };
    EXPECT_EQ(classes, expected);
}

// Two limits are pinned down: 600 tokens in a formula, and a nesting depth of 30 rows counting the
// outermost.
TEST(MathParse, LimitsCapTheWork)
{
    EXPECT_EQ(fgMathTokens(QString(700, u'x')).size(), 600u);
    // A surrogate pair is one token, never split at the cut.
    const QString wide = QString::fromUtf16(u"𝑥").repeated(700);
    const auto tokens = fgMathTokens(wide);
    EXPECT_EQ(tokens.size(), 600u);
    EXPECT_EQ(tokens.back().text, QString::fromUtf16(u"𝑥"));
    // An escaped character outside the basic plane must also come through as a whole surrogate
    // pair.
    EXPECT_EQ(fgMathTokens(QStringLiteral("\\") + QString::fromUtf16(u"𝑥")).front().text, QString::fromUtf16(u"𝑥"));

    // The top-level row is depth 1: 29 nested groups are read, the 30th is empty and the rest dropped.
    const auto nested = [](int n) { return QString(n, u'{') + u'x' + QString(n, u'}') + u'y'; };
    // With 29 groups there are 30 opening brackets, and y is still read after the groups close.
    // With 30 groups the innermost row stays empty, and x and y are both gone.
    EXPECT_EQ(parsed(nested(29)), QString(30, u'[') + u'x' + QString(29, u']') + QStringLiteral(" y]"));
    EXPECT_EQ(parsed(nested(30)), QString(31, u'[') + QString(31, u']'));

    // Hostile inputs end in a tree without crashing.
    for (const QString &hostile : { QStringLiteral("\\frac").repeated(600), QStringLiteral("\\sqrt").repeated(600),
             QStringLiteral("x^{").repeated(300), QStringLiteral("\\left(").repeated(300),
             QStringLiteral("\\begin{matrix}&").repeated(100), QStringLiteral("}{&^_\\\\").repeated(100) })
        EXPECT_EQ(fgMathParse(hostile)->kind, MNode::Kind::row);
}

} // namespace
} // namespace ivra::whiteboard
