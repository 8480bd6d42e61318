/*
 * Turns a node tree into readable text, carried as segments so that a subscript without a Unicode
 * form can be told apart from its surroundings. render() picks a method by node kind, and those
 * methods render their children through it again, joining the parts with flat(), which writes the
 * subscript marks, or plainOf(), which does not. seqOf() looks after neighbours, since the
 * brackets of a fraction and the space after a function name depend on what follows. The text mode
 * and the failure flag are state shared across the nested calls.
 */
#include "ui_kit/math/renderer.h"

#include "ui_kit/math/script_tables.h"
#include "ui_kit/math/text_helpers.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace ivra::kit::mathtext {

namespace {

// Digits, letters, dots, Greek, script digits, primes, combining marks, ∂ and ∞: a numerator
// that reads unambiguously before "/".
bool isSimple(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("\\A[0-9A-Za-z.\\x{0370}-\\x{03FF}\\x{00B2}\\x{00B3}\\x{00B9}\\x{2070}-\\x{209F}\\x{2032}"
                       "\\x{0300}-\\x{036F}\\x{20D0}-\\x{20FF}\\x{2202}\\x{221E}]+\\z"));
    // An empty numerator counts as simple, so it gets no empty brackets.
    return s.isEmpty() || re.match(s).hasMatch();
}

// A number, or one letter with its marks, scripts or primes.
bool isAtomic(const QString &s)
{
    // "2.5" and "x²" pass; "ab" and "2x" do not, because after "/" or "√" a reader could not tell
    // where they end. An empty string fails too.
    static const QRegularExpression re(QStringLiteral(
        "\\A(?:[0-9.]+|[A-Za-z\\x{0370}-\\x{03FF}\\x{221E}\\x{03C0}]"
        "[\\x{0300}-\\x{036F}\\x{20D0}-\\x{20FF}\\x{00B2}\\x{00B3}\\x{00B9}\\x{2070}-\\x{209F}\\x{2032}]*)\\z"));
    return re.match(s).hasMatch();
}

// dx, ∂t, Δy, δq with optional script digits: the bottom of a derivative quotient.
bool isDifferential(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("\\A[d\\x{2202}\\x{0394}\\x{03B4}][A-Za-z\\x{0370}-\\x{03FF}]["
                                                      "\\x{00B2}\\x{00B3}\\x{00B9}\\x{2070}-\\x{209F}]*\\z"));
    return re.match(s).hasMatch();
}

// Looks through one pair of braces: "{\text{km}}" arrives as a group whose only child is the text
// node.
bool isTextArg(const Node *n)
{
    return n
        && (n->kind == NodeKind::TextMode
            || (n->kind == NodeKind::Group && n->children.size() == 1 && n->children[0].kind == NodeKind::TextMode));
}

// No spaces around operators inside a script: x^{n + 1} reads as xⁿ⁺¹.
QString squeeze(const QString &s)
{
    static const QRegularExpression around(kWs + QStringLiteral("*([→=+−\\-<>≤≥,])") + kWs + QStringLiteral("*"));
    return trimmed(s).replace(around, QStringLiteral("\\1"));
}

// Skips empty segments and returns a null character when there is no text at all.
QChar firstChar(const Segs &segs)
{
    for (const Seg &s : segs) {
        if (!s.text.isEmpty())
            return s.text[0];
    }
    return {};
}

const QRegularExpression &whitespaceRuns()
{
    static const QRegularExpression re(kWs + QStringLiteral("+"));
    return re;
}

QString collapsed(QString s)
{
    return s.replace(whitespaceRuns(), QStringLiteral(" "));
}

Segs single(QString text)
{
    Segs s;
    s.push_back(Seg { std::move(text) });
    return s;
}

} // namespace

// Joins segments into one string and writes marked subscripts between their mark characters,
// because the caller wraps the result in a new segment that no longer carries the flag.
QString flat(const Segs &segs)
{
    QString out;
    for (const Seg &s : segs) {
        if (s.marked)
            out += kMarkStart + s.text + kMarkEnd;
        else
            out += s.text;
    }
    return out;
}

// Joins without adding marks, for callers that look the text up in a table or compare it, where a
// mark character would spoil the match.
QString plainOf(const Segs &segs)
{
    QString out;
    for (const Seg &s : segs)
        out += s.text;
    return out;
}

Renderer::Renderer(qsizetype maxLength)
    : m_maxLength(maxLength)
{
}

// Works on pointers so that environment() can pass a selection of children to seqOf() without
// copying nodes, which their unique_ptr members rule out.
Segs Renderer::seq(const std::vector<Node> &nodes)
{
    std::vector<const Node *> pointers;
    pointers.reserve(nodes.size());
    for (const Node &n : nodes)
        pointers.push_back(&n);
    return seqOf(pointers);
}

Segs Renderer::seqOf(const std::vector<const Node *> &nodes)
{
    const size_t n = nodes.size();
    // Each node is rendered once; a fraction's parentheses depend on how its successor
    // reads on its own, which is known once every node has been rendered.
    std::vector<Segs> out(n);
    std::vector<std::optional<Fraction>> fractions(n);
    for (size_t i = 0; i < n; ++i) {
        if (nodes[i]->kind == NodeKind::Frac) {
            fractions[i] = fraction(*nodes[i]);
            // Provisional form, as if nothing followed; for the last node it is also the final
            // one.
            out[i] = single(placeFraction(*fractions[i], QChar()));
        } else {
            out[i] = render(*nodes[i]);
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // "\frac{a}{b}c" becomes "(a/b)c", since "a/bc" would read as a divided by bc. Only the
        // direct successor counts, and one that renders empty adds no brackets.
        if (fractions[i])
            out[i] = single(placeFraction(*fractions[i], firstChar(out[i + 1])));
    }

    Segs result;
    for (size_t i = 0; i < n; ++i) {
        result.insert(result.end(), out[i].begin(), out[i].end());
        if (nodes[i]->kind != NodeKind::Fn)
            continue;
        // "sin x" needs a space that "\sin x" lost; sin², log₂ and sin(x) stay tight.
        if (i + 1 < n && (nodes[i + 1]->kind == NodeKind::Sub || nodes[i + 1]->kind == NodeKind::Sup))
            continue;
        QChar next;
        // Looks past nodes that render to nothing, such as "\left", to find the character the name
        // would touch.
        for (size_t j = i + 1; j < n && next.isNull(); ++j)
            next = firstChar(out[j]);
        if (isWordChar(next) || next == u'√' || next == u'∂')
            result.push_back(Seg { QStringLiteral(" ") });
    }
    return result;
}

Segs Renderer::render(const std::unique_ptr<Node> &node)
{
    // A null child, such as a missing root index, renders as nothing.
    return node ? render(*node) : Segs {};
}

Segs Renderer::render(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Text:
        return text(node);
    case NodeKind::Group:
    case NodeKind::Seq:
        return seq(node.children);
    case NodeKind::TextMode:
        return textMode(node);
    case NodeKind::Fn:
        return single(node.text);
    case NodeKind::Nl:
        return single(QStringLiteral("\n"));
    case NodeKind::Amp:
        return single(QStringLiteral(" "));
    case NodeKind::Sup: {
        QString s = superscript(node);
        return s.isEmpty() ? Segs {} : single(std::move(s));
    }
    case NodeKind::Sub:
        return subscript(node);
    case NodeKind::Frac:
        // Reached by a fraction that is itself an argument, as in "\sqrt\frac{a}{b}", and so has
        // no neighbour to check.
        return single(placeFraction(fraction(node), QChar()));
    case NodeKind::Binom:
        return single(binom(node));
    case NodeKind::Sqrt:
        return single(root(node));
    case NodeKind::Accent:
        return accent(node);
    case NodeKind::Map:
        return single(mapped(node));
    case NodeKind::Not:
        return negated(node);
    case NodeKind::Env:
        return single(environment(node));
    }
    return {};
}

Segs Renderer::text(const Node &node) const
{
    if (node.text.isEmpty())
        return {};
    // Only typed characters are replaced; text produced by a command is already final. Text mode
    // keeps the hyphen, the apostrophe and the tilde as typed.
    if (node.raw && !m_textMode) {
        if (node.text == u"-")
            return single(QStringLiteral("−"));
        if (node.text == u"'")
            return single(QStringLiteral("′"));
        if (node.text == u"~")
            return single(QStringLiteral(" "));
    }
    return single(node.text);
}

Segs Renderer::textMode(const Node &node)
{
    if (!node.child)
        return {};
    // Saves the old value instead of resetting to false, so leaving an inner text command does not
    // end the outer one.
    const bool saved = m_textMode;
    m_textMode = true;
    const auto restore = qScopeGuard([this, saved] { m_textMode = saved; });
    return render(*node.child);
}

// Tries the special forms first: a degree sign, primes and asterisks already stand high and need
// no raising. Then comes the Unicode superscript, and last the spelled-out form with "^".
QString Renderer::superscript(const Node &node)
{
    const QString s = squeeze(plainOf(render(node.child)));
    if (s.isEmpty())
        return {};
    if (s == u"∘" || s == u"°")
        return QStringLiteral("°");
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u'′' || c == u'″'; }))
        return s;
    if (s == u"*" || s == u"∗" || s == u"†")
        return s == u"∗" ? QStringLiteral("*") : s;
    if (std::optional<QString> raised = superscriptText(s))
        return *raised;
    // Counts code points, not UTF-16 units, so a letter stored as a surrogate pair still goes
    // without brackets.
    return codePointCount(s) == 1 ? u'^' + s : QStringLiteral("^(") + s + u')';
}

Segs Renderer::subscript(const Node &node)
{
    const QString s = squeeze(plainOf(render(node.child)));
    if (s.isEmpty())
        return {};
    if (std::optional<QString> lowered = subscriptText(s))
        return single(*lowered);
    // The true flag marks the text as a subscript that has no Unicode form.
    return { Seg { s, true } };
}

// Looks for a ready-made character for the pair first, then builds "num/den" with brackets where a
// part would read wrongly. A numerator a+b over 2x gives "(a+b)/(2x)", while dy over dx stays
// "dy/dx". The flag records which case applied.
Renderer::Fraction Renderer::fraction(const Node &node)
{
    const QString num = trimmed(flat(render(node.first)));
    const QString den = trimmed(flat(render(node.second)));
    const QString vulgar = vulgarFraction(num + u'/' + den);
    if (!vulgar.isEmpty())
        return { vulgar, true };
    // A unit or word from a text command may stand bare as long as it has no space in it.
    const bool bareDen
        = isAtomic(den) || isDifferential(den) || (isTextArg(node.second.get()) && !containsWhitespace(den));
    return { (isSimple(num) ? num : u'(' + num + u')') + u'/' + (bareDen ? den : u'(' + den + u')'), false };
}

QString Renderer::placeFraction(const Fraction &f, QChar next)
{
    // A ready-made fraction is one character and cannot run into what follows, so it never needs
    // brackets.
    if (!f.vulgar && (isWordChar(next) || next == u'(' || next == u'√'))
        return u'(' + f.text + u')';
    return f.text;
}

QString Renderer::binom(const Node &node)
{
    return QStringLiteral("C(") + flat(render(node.first)) + QStringLiteral(", ") + flat(render(node.second)) + u')';
}

// Prefers a root sign: none or 2 gives "√x", 3 and 4 have their own signs, and an index with
// superscript forms stands in front, as in "⁵√x". Any other index k is written as the power
// "x^(1/k)".
QString Renderer::root(const Node &node)
{
    QString body = trimmed(flat(render(node.second)));
    // Brackets show how far the root reaches: "√(x+1)" against "√x+1".
    if (!isAtomic(body))
        body = u'(' + body + u')';
    const QString index = trimmed(plainOf(render(node.first)));
    if (index.isEmpty() || index == u"2")
        return u'√' + body;
    if (index == u"3")
        return u'∛' + body;
    if (index == u"4")
        return u'∜' + body;
    if (std::optional<QString> raised = superscriptText(index))
        return *raised + u'√' + body;
    return body + QStringLiteral("^(1/") + index + u')';
}

Segs Renderer::accent(const Node &node)
{
    const QString s = plainOf(render(node.child));
    if (s.isEmpty())
        return {};
    // A combining mark applies to the character before it, so over several characters it lands on
    // the last one.
    if (!node.line)
        return single(s + node.mark);
    QString out;
    forEachCodePoint(s, [&out, &node](char32_t c, QStringView units) {
        out += units;
        // Spaces stay bare, but combining marks already in the text get another mark. Nested lines
        // therefore double the length: one letter grows to 2, 4, then 8 units.
        if (c != U' ')
            out += node.mark;
    });
    // Stops that doubling before it can fill the memory. The empty result is not a valid
    // rendering; m_failed records this.
    if (out.size() > m_maxLength) {
        m_failed = true;
        return {};
    }
    return single(out);
}

QString Renderer::mapped(const Node &node)
{
    QString out;
    forEachCodePoint(plainOf(render(node.child)), [&out, &node](char32_t c, QStringView units) {
        // Zero means no mapping: characters absent from the table, or all of them when there is no
        // table, are copied unchanged.
        const char32_t m = node.map ? node.map->value(c, 0) : 0;
        if (m)
            out += QStringView(QChar::fromUcs4(m));
        else
            out += units;
    });
    return out;
}

Segs Renderer::negated(const Node &node)
{
    const QString s = plainOf(render(node.child));
    if (s.isEmpty())
        return {};
    const QString negation = negationOf(s);
    // Without a ready-made negated form, the combining slash U+0338 is put after the text and
    // strikes its last character.
    return single(negation.isEmpty() ? s + QChar(0x0338) : negation);
}

QString Renderer::environment(const Node &node)
{
    using Cell = std::vector<const Node *>;
    using Row = std::vector<Cell>;
    // Starts with one row holding one empty cell, so both back() calls below always have something
    // to return.
    std::vector<Row> rows(1, Row(1));
    // Only direct children split the table; a row break or "&" inside a nested group is rendered
    // as part of its cell.
    for (const Node &child : node.children) {
        if (child.kind == NodeKind::Nl)
            rows.emplace_back(1);
        else if (child.kind == NodeKind::Amp)
            rows.back().emplace_back();
        else
            rows.back().back().push_back(&child);
    }

    std::vector<QStringList> table;
    for (const Row &row : rows) {
        QStringList cells;
        bool empty = true;
        for (const Cell &cell : row) {
            cells << trimmed(collapsed(flat(seqOf(cell))));
            empty = empty && cells.back().isEmpty();
        }
        // Drops rows without content, so a row break after the last row adds nothing.
        if (!empty)
            table.push_back(cells);
    }

    QString name = node.environment;
    // Starred and plain forms are laid out alike.
    if (name.endsWith(u'*'))
        name.chop(1);
    QStringList lines;
    if (const auto brackets = matrixBrackets(name)) {
        for (const QStringList &cells : table)
            lines << cells.join(QStringLiteral(", "));
        // Empty cells keep their place here, so that the columns can still be counted: a row with
        // nothing in the middle reads "1, , 3".
        return brackets->first + lines.join(QStringLiteral("; ")) + brackets->second;
    }
    if (name == u"cases" || name == u"dcases" || name == u"rcases") {
        for (QStringList cells : table) {
            // Empty cells are removed to avoid stray commas; the loop variable is a copy because
            // this changes it.
            cells.removeAll(QString());
            lines << cells.join(QStringLiteral(", "));
        }
        return QStringLiteral("{ ") + lines.join(QStringLiteral("; ")) + QStringLiteral(" }");
    }
    for (const QStringList &cells : table)
        lines << collapsed(cells.join(u' '));
    return lines.join(u'\n');
}

} // namespace ivra::kit::mathtext
