// Reads the TeX subset the tutor writes into a formula tree. Never fails: unknown commands
// become upright text, missing arguments empty rows, and the limits cut runaway input.
#include "math_node.h"

#include <QHash>

namespace ivra::whiteboard {

namespace {

// Also bounds the recursion that kMaxRowDepth doesn't count, such as a chain of \sqrt\sqrt\sqrt
// without braces, which goes through arg() and atom() but not row().
constexpr qsizetype kMaxFormulaTokens = 600;
// Counts the outermost row too, so 29 nested brace groups are read and the 30th is cut.
constexpr int kMaxRowDepth = 30;
// Larger matrices are read to their end, then trimmed to this many rows and columns.
constexpr size_t kMaxMatrixSide = 3;

const QString kTimes = QStringLiteral("×");
const QString kMinus = QStringLiteral("−");
const QString kPrime = QStringLiteral("′");

// Points at a string literal, which lives as long as the program, so the table can hold the bare
// pointer.
struct Symbol {
    const char16_t *text;
    MClass cls;
};

// Names without their backslash, with the character to draw and the class that decides the gaps
// around it in a row. The table is built on the first call. command() looks here only after the
// structural commands, operators, arrows and function names, so a name handled there never reaches
// this table.
const QHash<QString, Symbol> &symbols()
{
    static const QHash<QString, Symbol> table {
        { "pm", { u"±", MClass::bin } },
        { "mp", { u"∓", MClass::bin } },
        { "times", { u"×", MClass::bin } },
        { "cdot", { u"·", MClass::bin } },
        { "div", { u"÷", MClass::bin } },
        { "ast", { u"∗", MClass::bin } },
        { "cup", { u"∪", MClass::bin } },
        { "cap", { u"∩", MClass::bin } },
        { "le", { u"≤", MClass::rel } },
        { "leq", { u"≤", MClass::rel } },
        { "ge", { u"≥", MClass::rel } },
        { "geq", { u"≥", MClass::rel } },
        { "ne", { u"≠", MClass::rel } },
        { "neq", { u"≠", MClass::rel } },
        { "approx", { u"≈", MClass::rel } },
        { "equiv", { u"≡", MClass::rel } },
        { "sim", { u"∼", MClass::rel } },
        { "propto", { u"∝", MClass::rel } },
        { "in", { u"∈", MClass::rel } },
        { "notin", { u"∉", MClass::rel } },
        { "subset", { u"⊂", MClass::rel } },
        { "subseteq", { u"⊆", MClass::rel } },
        { "parallel", { u"∥", MClass::rel } },
        { "perp", { u"⊥", MClass::rel } },
        { "therefore", { u"∴", MClass::rel } },
        { "because", { u"∵", MClass::rel } },
        { "emptyset", { u"∅", MClass::ord } },
        { "forall", { u"∀", MClass::ord } },
        { "exists", { u"∃", MClass::ord } },
        { "infty", { u"∞", MClass::ord } },
        { "partial", { u"∂", MClass::ord } },
        { "nabla", { u"∇", MClass::ord } },
        { "degree", { u"°", MClass::ord } },
        { "circ", { u"°", MClass::ord } },
        { "prime", { u"′", MClass::ord } },
        { "angle", { u"∠", MClass::ord } },
        { "triangle", { u"△", MClass::ord } },
        { "cdots", { u"⋯", MClass::ord } },
        { "ldots", { u"…", MClass::ord } },
        { "dots", { u"…", MClass::ord } },
        { "alpha", { u"α", MClass::ord } },
        { "beta", { u"β", MClass::ord } },
        { "gamma", { u"γ", MClass::ord } },
        { "delta", { u"δ", MClass::ord } },
        { "epsilon", { u"ε", MClass::ord } },
        { "varepsilon", { u"ε", MClass::ord } },
        { "eta", { u"η", MClass::ord } },
        { "theta", { u"θ", MClass::ord } },
        { "kappa", { u"κ", MClass::ord } },
        { "lambda", { u"λ", MClass::ord } },
        { "mu", { u"μ", MClass::ord } },
        { "nu", { u"ν", MClass::ord } },
        { "pi", { u"π", MClass::ord } },
        { "rho", { u"ρ", MClass::ord } },
        { "sigma", { u"σ", MClass::ord } },
        { "tau", { u"τ", MClass::ord } },
        { "phi", { u"φ", MClass::ord } },
        { "varphi", { u"φ", MClass::ord } },
        { "omega", { u"ω", MClass::ord } },
        { "Gamma", { u"Γ", MClass::ord } },
        { "Delta", { u"Δ", MClass::ord } },
        { "Theta", { u"Θ", MClass::ord } },
        { "Lambda", { u"Λ", MClass::ord } },
        { "Pi", { u"Π", MClass::ord } },
        { "Sigma", { u"Σ", MClass::ord } },
        { "Phi", { u"Φ", MClass::ord } },
        { "Omega", { u"Ω", MClass::ord } },
    };
    return table;
}

// Widths in em. The key " " is a backslash followed by a space; plain white space never gets here,
// because rows skip it.
const QHash<QString, double> &spaces()
{
    static const QHash<QString, double> table { { ",", 0.17 }, { ":", 0.22 }, { ";", 0.28 }, { "!", -0.1 },
        { " ", 0.25 }, { "quad", 1.0 }, { "qquad", 2.0 } };
    return table;
}

// The numbers are the codes listed at MNode::arrow; several names share one arrow.
const QHash<QString, int> &arrows()
{
    static const QHash<QString, int> table { { "to", 1 }, { "rightarrow", 1 }, { "longrightarrow", 1 },
        { "Rightarrow", 2 }, { "implies", 2 }, { "leftarrow", -1 }, { "gets", -1 }, { "leftrightarrow", 3 },
        { "Leftrightarrow", 4 }, { "iff", 4 } };
    return table;
}

bool isOneOf(const QString &name, std::initializer_list<QStringView> names)
{
    return std::any_of(names.begin(), names.end(), [&name](QStringView n) { return name == n; });
}

// Classes for characters typed directly. The hyphen and the asterisk never arrive here, since
// atom() has already turned them into a minus and a times sign. Letters, digits and whatever isn't
// listed are ordinary and get no gaps.
MClass classOfChar(const QString &c)
{
    if (c == u"+")
        return MClass::bin;
    if (c == u"=" || c == u"<" || c == u">")
        return MClass::rel;
    if (c == u"," || c == u";")
        return MClass::punct;
    if (c == u"(" || c == u"[")
        return MClass::open;
    if (c == u")" || c == u"]")
        return MClass::close;
    if (c.startsWith(u'−') || c.startsWith(u'×') || c.startsWith(u'÷') || c.startsWith(u'±') || c.startsWith(u'·'))
        return MClass::bin;
    if (c.startsWith(u'≤') || c.startsWith(u'≥') || c.startsWith(u'≠') || c.startsWith(u'≈') || c.startsWith(u'→')
        || c.startsWith(u'⇒'))
        return MClass::rel;
    return MClass::ord;
}

// Only these letters make up a command name, so \pi2 is the command "pi" followed by the character
// 2.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of the code point at i: a surrogate pair is read whole, never split.
qsizetype codePointLength(const QString &text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// A recursive descent parser over the token list. m_pos only moves forward, and the list must not
// change while parsing, because atom() and command() hold references into it.
class MParser {
public:
    explicit MParser(std::vector<MTok> tokens)
        : m_tokens(std::move(tokens))
    {
    }

    // Reads items up to a token that ends the row and leaves that token for the caller, who knows
    // whether a brace, a cell separator or \right was expected. The result is never null.
    MNodePtr row()
    {
        // Moving to the end of the tokens stops the rows still open as well, so the whole parse
        // winds up at once and keeps what was read so far.
        if (++m_depth > kMaxRowDepth) {
            m_pos = m_tokens.size();
            --m_depth;
            return MNode::row();
        }
        std::vector<MNodePtr> children;
        while (m_pos < m_tokens.size() && !endsRow(m_tokens[m_pos])) {
            if (m_tokens[m_pos].kind == MTok::Kind::sp) {
                ++m_pos;
                continue;
            }
            // A null item still means that a token was used up, so the loop always gets on.
            MNodePtr item = atom();
            if (!item)
                continue;
            children.push_back(withScripts(std::move(item)));
        }
        --m_depth;
        return MNode::row(std::move(children));
    }

private:
    // "\\" here is the command whose name is a single backslash, the line break of a matrix.
    static bool endsRow(const MTok &t)
    {
        return t.kind == MTok::Kind::close || t.kind == MTok::Kind::amp
            || (t.kind == MTok::Kind::cmd && isOneOf(t.text, { u"right", u"end", u"\\" }));
    }

    // Takes at most one superscript and one subscript, in either order, so x_1^2 and x^2_1 give
    // the same node. A prime fills the place of the superscript. White space before a script is
    // allowed.
    MNodePtr withScripts(MNodePtr item)
    {
        MNodePtr sup;
        MNodePtr sub;
        for (;;) {
            skipSp();
            if (!sup && peekIs(MTok::Kind::sup)) {
                ++m_pos;
                sup = arg();
            } else if (!sub && peekIs(MTok::Kind::sub)) {
                ++m_pos;
                sub = arg();
            } else if (!sup && peekIs(MTok::Kind::ch, u"'")) {
                ++m_pos;
                sup = MNode::sym(kPrime, MClass::ord);
            } else {
                break;
            }
        }
        // Without scripts the item goes back unwrapped, so script nodes always carry at least one.
        if (!sup && !sub)
            return item;
        auto script = std::make_shared<MNode>(MNode::Kind::script);
        script->base = std::move(item);
        script->sup = std::move(sup);
        script->sub = std::move(sub);
        return script;
    }

    // One argument is a brace group or a single atom: \frac12 is one half, and x^ab raises only
    // the a. Scripts aren't read here, so in \sqrt x^2 the exponent belongs to the whole root.
    // Missing arguments become empty rows, never null.
    MNodePtr arg()
    {
        skipSp();
        if (m_pos >= m_tokens.size())
            return MNode::row();
        if (peekIs(MTok::Kind::open)) {
            ++m_pos;
            return group();
        }
        MNodePtr a = atom();
        return a ? a : MNode::row();
    }

    // After "{": a row and its closing brace, when there is one.
    MNodePtr group()
    {
        MNodePtr r = row();
        if (peekIs(MTok::Kind::close))
            ++m_pos;
        return r;
    }

    // Uses up exactly one token before it decides, and more when that token opens a group or a
    // command. Null means there is nothing to draw.
    MNodePtr atom()
    {
        if (m_pos >= m_tokens.size())
            return nullptr;
        const MTok &t = m_tokens[m_pos++];
        switch (t.kind) {
        case MTok::Kind::open:
            return group();
        case MTok::Kind::ch:
            // The typed hyphen and asterisk are drawn as proper signs and spaced as binary; row()
            // later decides whether a minus is unary.
            if (t.text == u"-")
                return MNode::sym(kMinus, MClass::bin);
            if (t.text == u"*")
                return MNode::sym(kTimes, MClass::bin);
            return MNode::sym(t.text, classOfChar(t.text));
        case MTok::Kind::cmd:
            return command(t.text);
        default:
            return nullptr;
        }
    }

    // Tries the names from the most structural to the plainest; the first match wins. name refers
    // into the token list, so it stays valid while arguments are being read.
    MNodePtr command(const QString &name)
    {
        using K = MNode::Kind;
        if (isOneOf(name, { u"frac", u"dfrac", u"tfrac", u"cfrac" })) {
            auto n = std::make_shared<MNode>(K::frac);
            // The order of these two calls is the order in the source: the numerator is read
            // first.
            n->num = arg();
            n->den = arg();
            return n;
        }
        if (name == u"sqrt") {
            auto n = std::make_shared<MNode>(K::sqrt);
            // The index has to be read before the body, or its "[" would be taken as the body.
            n->index = rootIndex();
            n->body = arg();
            return n;
        }
        if (name == u"left") {
            auto n = std::make_shared<MNode>(K::delim);
            n->left = delimChar();
            // The row stops at \right or at the end of the input. Without a \right the right side
            // keeps its default ".".
            n->body = row();
            if (peekIs(MTok::Kind::cmd, u"right")) {
                ++m_pos;
                n->right = delimChar();
            }
            return n;
        }
        if (isOneOf(name, { u"text", u"mathrm", u"textbf", u"mathbf", u"operatorname", u"textrm", u"mathit" }))
            return MNode::word(K::text, rawGroup());
        if (isOneOf(name, { u"vec", u"overrightarrow", u"overline", u"bar", u"hat", u"underline" })) {
            auto n = std::make_shared<MNode>(K::accent);
            // Names that mean the same mark are folded into one; "hat" and "underline" are kept as
            // they are.
            n->accent = isOneOf(name, { u"vec", u"overrightarrow" }) ? QStringLiteral("vec")
                : isOneOf(name, { u"overline", u"bar" })             ? QStringLiteral("bar")
                                                                     : name;
            n->body = arg();
            return n;
        }
        if (name == u"begin")
            return matrix();
        // The contour and the double integral are drawn as a plain integral. The name "int" also
        // tells script() to put the limits at the side.
        if (isOneOf(name, { u"int", u"oint", u"iint" }))
            return MNode::opNamed(QStringLiteral("int"));
        if (isOneOf(name, { u"sum", u"prod", u"lim" }))
            return MNode::opNamed(name);
        if (const auto arrow = arrows().constFind(name); arrow != arrows().cend()) {
            auto n = std::make_shared<MNode>(K::arrow);
            n->arrow = *arrow;
            return n;
        }
        if (isOneOf(name,
                { u"sin", u"cos", u"tan", u"cot", u"sec", u"csc", u"arcsin", u"arccos", u"arctan", u"sinh", u"cosh",
                    u"tanh", u"log", u"ln", u"exp", u"max", u"min", u"gcd", u"lcm", u"det", u"mod" }))
            return MNode::word(K::fn, name);
        if (const auto symbol = symbols().constFind(name); symbol != symbols().cend())
            return MNode::sym(QString::fromUtf16(symbol->text), symbol->cls);
        if (const auto space = spaces().constFind(name); space != spaces().cend()) {
            auto n = std::make_shared<MNode>(K::space);
            n->space = *space;
            return n;
        }
        // Escaped characters stand for themselves and are ordinary, so \{ gets no bracket spacing,
        // while \lbrace below is an opening bracket.
        if (isOneOf(name, { u"{", u"}", u"%", u"$", u"#", u"&", u"_" }))
            return MNode::sym(name, MClass::ord);
        if (name == u"|")
            return MNode::sym(QStringLiteral("∥"), MClass::ord);
        // Dropped without a trace: \big( is just the bracket. The empty name comes from a lone
        // backslash at the end of the text.
        if (name.isEmpty()
            || isOneOf(name,
                { u"displaystyle", u"limits", u"nolimits", u"big", u"Big", u"bigg", u"Bigg", u"mathstrut",
                    u"phantom" }))
            return nullptr;
        if (name == u"lbrace")
            return MNode::sym(QStringLiteral("{"), MClass::open);
        if (name == u"rbrace")
            return MNode::sym(QStringLiteral("}"), MClass::close);
        // An unknown command shows its own name, so nothing the writer typed there vanishes
        // silently.
        return MNode::word(K::text, name);
    }

    // The characters between "[" and "]" after \sqrt, or nothing without a "[".
    std::optional<QString> rootIndex()
    {
        skipSp();
        if (!peekIs(MTok::Kind::ch, u"["))
            return std::nullopt;
        ++m_pos;
        QString index;
        while (m_pos < m_tokens.size()) {
            // Only plain characters are kept, so braces and spaces fall out and [{10}] reads as
            // "10".
            const MTok &t = m_tokens[m_pos++];
            if (t.kind != MTok::Kind::ch)
                continue;
            if (t.text == u"]")
                break;
            index += t.text;
        }
        return index;
    }

    MNodePtr matrix()
    {
        auto n = std::make_shared<MNode>(MNode::Kind::matrix);
        n->env = rawGroup();
        std::vector<std::vector<MNodePtr>> rows(1);
        for (;;) {
            rows.back().push_back(row());
            if (m_pos >= m_tokens.size())
                break;
            // Each pass uses up the token that ended the cell, which is what brings the loop to an
            // end.
            const MTok &t = m_tokens[m_pos++];
            if (t.kind == MTok::Kind::amp)
                continue;
            if (t.kind == MTok::Kind::cmd && t.text == u"\\") {
                rows.emplace_back();
                continue;
            }
            if (t.kind == MTok::Kind::cmd && t.text == u"end") {
                // Uses up the name after \end, which isn't compared with the one after \begin.
                rawGroup();
                break;
            }
        }
        // A double backslash just before \end leaves a row with one empty cell; such rows at the
        // end are removed, but the first row always stays. Cells come from row() and are never
        // null, so they can be read without a check.
        const auto blank = [](const MNodePtr &cell) { return cell->children.empty(); };
        while (rows.size() > 1 && std::all_of(rows.back().begin(), rows.back().end(), blank))
            rows.pop_back();
        rows.resize(std::min(rows.size(), kMaxMatrixSide));
        // The minimum means rows are only ever shortened, so no null cells are added and rows may
        // differ in length.
        for (auto &r : rows)
            r.resize(std::min(r.size(), kMaxMatrixSide));
        n->rows = std::move(rows);
        return n;
    }

    // Turns the tokens of a brace group back into text, for \text and for environment names. Inner
    // braces are kept and the outer pair is left out. Without an opening brace the result is empty
    // and the next token stays unread.
    QString rawGroup()
    {
        skipSp();
        if (!peekIs(MTok::Kind::open))
            return {};
        ++m_pos;
        QString text;
        int open = 1;
        while (m_pos < m_tokens.size()) {
            const MTok &t = m_tokens[m_pos++];
            switch (t.kind) {
            case MTok::Kind::open:
                ++open;
                text += u'{';
                break;
            case MTok::Kind::close:
                if (--open == 0)
                    return text;
                text += u'}';
                break;
            case MTok::Kind::sp:
                // Tabs and line breaks became the same token as a space, so each of them comes
                // back as one plain space.
                text += u' ';
                break;
            case MTok::Kind::ch:
                text += t.text;
                break;
            case MTok::Kind::sup:
                text += u'^';
                break;
            case MTok::Kind::sub:
                text += u'_';
                break;
            case MTok::Kind::amp:
                text += u'&';
                break;
            case MTok::Kind::cmd:
                // An escaped sign loses its backslash, so \% in a text reads "%", while a command
                // with a longer name or a letter keeps it.
                text += t.text.size() == 1 && !t.text[0].isLetter() ? t.text : u'\\' + t.text;
                break;
            }
        }
        return text;
    }

    // Reads one token as a bracket. "." stands for no readable bracket: the end of the input,
    // another kind of token or an unknown command. Angle brackets come back as "<" and ">".
    QString delimChar()
    {
        skipSp();
        if (m_pos >= m_tokens.size())
            return QStringLiteral(".");
        const MTok &t = m_tokens[m_pos++];
        if (t.kind == MTok::Kind::ch)
            return t.text;
        if (t.kind != MTok::Kind::cmd)
            return QStringLiteral(".");
        if (isOneOf(t.text, { u"{", u"lbrace" }))
            return QStringLiteral("{");
        if (isOneOf(t.text, { u"}", u"rbrace" }))
            return QStringLiteral("}");
        if (isOneOf(t.text, { u"|", u"vert" }))
            return QStringLiteral("|");
        if (t.text == u"langle")
            return QStringLiteral("<");
        if (t.text == u"rangle")
            return QStringLiteral(">");
        return QStringLiteral(".");
    }

    // Looks without moving and is false at the end of the input. A null text matches by kind
    // alone.
    [[nodiscard]] bool peekIs(MTok::Kind kind, QStringView text = {}) const
    {
        return m_pos < m_tokens.size() && m_tokens[m_pos].kind == kind
            && (text.isNull() || m_tokens[m_pos].text == text);
    }

    void skipSp()
    {
        while (peekIs(MTok::Kind::sp))
            ++m_pos;
    }

    std::vector<MTok> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

// The builders return a node that can still be changed; it becomes read-only when it is stored as
// an MNodePtr.
std::shared_ptr<MNode> MNode::row(std::vector<MNodePtr> children)
{
    auto n = std::make_shared<MNode>(Kind::row);
    n->children = std::move(children);
    return n;
}

std::shared_ptr<MNode> MNode::sym(const QString &text, MClass cls)
{
    auto n = std::make_shared<MNode>(Kind::sym);
    n->text = text;
    n->cls = cls;
    return n;
}

std::shared_ptr<MNode> MNode::opNamed(const QString &name)
{
    auto n = std::make_shared<MNode>(Kind::op);
    n->op = name;
    return n;
}

// Used for upright text and for function names; the kind decides whether row() puts a function's
// gaps around it.
std::shared_ptr<MNode> MNode::word(Kind kind, const QString &text)
{
    auto n = std::make_shared<MNode>(kind);
    n->text = text;
    return n;
}

// Strips the math marks around a formula, and white space inside them.
QString fgMathUnwrap(const QString &source)
{
    QString text = source.trimmed();
    // The double dollar has to come before the single one, or $$x$$ would lose only one sign on
    // each side.
    static const std::pair<QString, QString> kPairs[] { { QStringLiteral("$$"), QStringLiteral("$$") },
        { QStringLiteral("$"), QStringLiteral("$") }, { QStringLiteral("\\("), QStringLiteral("\\)") },
        { QStringLiteral("\\["), QStringLiteral("\\]") } };
    for (const auto &[open, close] : kPairs) {
        // The size check keeps one mark from serving as both ends: a lone "$" stays as it is, and
        // "$$" becomes empty. Every pair is tried in turn on what the last one left, so \(x\)
        // inside single dollars is unwrapped too.
        if (text.size() >= open.size() + close.size() && text.startsWith(open) && text.endsWith(close))
            text = text.mid(open.size(), text.size() - open.size() - close.size()).trimmed();
    }
    return text;
}

std::vector<MTok> fgMathTokens(const QString &text)
{
    std::vector<MTok> tokens;
    qsizetype i = 0;
    while (i < text.size() && qsizetype(tokens.size()) < kMaxFormulaTokens) {
        const QChar c = text[i];
        if (c == u'\\') {
            qsizetype end = i + 1;
            // A run of letters is one name: \alpha gives "alpha". If no letter follows, the name
            // is the next single character, as in \, or \{, and a surrogate pair counts as one.
            while (end < text.size() && isAsciiLetter(text[end]))
                ++end;
            if (end == i + 1 && end < text.size())
                end += codePointLength(text, end);
            tokens.push_back({ MTok::Kind::cmd, text.mid(i + 1, end - i - 1) });
            i = end;
            continue;
        }
        switch (c.unicode()) {
        case u'{':
            // For structural characters and white space the kind says it all, so their text stays
            // empty.
            tokens.push_back({ MTok::Kind::open, {} });
            break;
        case u'}':
            tokens.push_back({ MTok::Kind::close, {} });
            break;
        case u'^':
            tokens.push_back({ MTok::Kind::sup, {} });
            break;
        case u'_':
            tokens.push_back({ MTok::Kind::sub, {} });
            break;
        case u'&':
            tokens.push_back({ MTok::Kind::amp, {} });
            break;
        case u' ':
        case u'\n':
        case u'\t':
        case u'\r':
            tokens.push_back({ MTok::Kind::sp, {} });
            break;
        default: {
            const qsizetype n = codePointLength(text, i);
            tokens.push_back({ MTok::Kind::ch, text.mid(i, n) });
            i += n;
            // i has already moved past the whole character, so the step below the switch must be
            // skipped.
            continue;
        }
        }
        ++i;
    }
    return tokens;
}

// The marks have to go first, since the tokenizer would treat a dollar sign as a character to
// draw.
MNodePtr fgMathParse(const QString &text)
{
    return MParser(fgMathTokens(fgMathUnwrap(text))).row();
}

} // namespace ivra::whiteboard
