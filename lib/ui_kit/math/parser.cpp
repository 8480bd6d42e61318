/*
 * Turns the tokens of one math span into a tree of nodes by recursive descent. parseAll() drives
 * seq(), seq() collects the results of atom(), and atom() hands commands to command(), which reads
 * the arguments that the command's kind needs. The methods share the cursor m_pos, so an argument
 * that is to be dropped must still be read to get past it. Recursion passes through atom(), where
 * the depth is counted. Check failed() after parsing, because a tree cut off by the depth limit is
 * incomplete.
 */
#include "ui_kit/math/parser.h"

#include "ui_kit/math/chem.h"
#include "ui_kit/math/command_tables.h"
#include "ui_kit/math/symbol_tables.h"
#include "ui_kit/math/text_helpers.h"

#include <QScopeGuard>

namespace ivra::kit::mathtext {

namespace {

// Far beyond any formula a person writes; deeper input is treated as not convertible.
constexpr int kMaxDepth = 128;

// Stands for a command that prints nothing, since atom() has to return a node in every case.
Node emptyText()
{
    return textNode({});
}

std::unique_ptr<Node> boxed(Node n)
{
    return std::make_unique<Node>(std::move(n));
}

// The test on single keeps one-symbol commands out; only the letter command "end" closes an
// environment.
bool isEndCommand(const Tok &t)
{
    return t.kind == TokKind::Cmd && !t.single && t.text == u"end";
}

bool isSpaceToken(const Tok &t)
{
    return t.kind == TokKind::Ch && t.text.size() == 1 && isSpaceUnit(t.text[0]);
}

bool isDigitToken(const Tok *t)
{
    return t && t->kind == TokKind::Ch && t->text.size() == 1 && isAsciiDigit(t->text[0]);
}

bool isAlnumToken(const Tok &t)
{
    return t.kind == TokKind::Ch && t.text.size() == 1 && (isAsciiDigit(t.text[0]) || isAsciiLetter(t.text[0]));
}

} // namespace

Parser::Parser(std::vector<Tok> tokens)
    : m_tokens(std::move(tokens))
{
}

std::vector<Node> Parser::parseAll()
{
    std::vector<Node> nodes = seq(false);
    // seq(false) stops only at a "}" or at the end, so the token skipped here is a "}" and every
    // round moves forward.
    while (!atEnd()) {
        ++m_pos; // the unmatched "}" that stopped the sequence
        std::vector<Node> more = seq(false);
        std::move(more.begin(), more.end(), std::back_inserter(nodes));
    }
    return nodes;
}

// The pointer goes into m_tokens, which is not changed during parsing, so it stays valid after
// m_pos moves. Past the end the result is null.
const Tok *Parser::peek(size_t ahead) const
{
    return m_pos + ahead < m_tokens.size() ? &m_tokens[m_pos + ahead] : nullptr;
}

bool Parser::peekIs(TokKind kind) const
{
    const Tok *t = peek();
    return t && t->kind == kind;
}

bool Parser::peekIsCh(QStringView text) const
{
    const Tok *t = peek();
    return t && t->kind == TokKind::Ch && t->text == text;
}

// Stops in front of the closing token without consuming it; the caller does that. Outside an
// environment an "\end" does not stop the sequence and goes to command() instead.
std::vector<Node> Parser::seq(bool inEnvironment)
{
    std::vector<Node> nodes;
    while (const Tok *t = peek()) {
        if (t->kind == TokKind::Close || (inEnvironment && isEndCommand(*t)))
            break;
        nodes.push_back(atom());
    }
    return nodes;
}

Node Parser::atom()
{
    if (atEnd())
        return emptyText();
    // Moving the cursor to the end makes the loops of all enclosing calls stop at once, so the
    // stack unwinds without reading more input.
    if (m_depth >= kMaxDepth) {
        m_failed = true;
        m_pos = m_tokens.size();
        return emptyText();
    }
    ++m_depth;
    // Lowers the depth on every return path of the switch below.
    const auto leave = qScopeGuard([this] { --m_depth; });
    const Tok &t = m_tokens[m_pos++];
    switch (t.kind) {
    case TokKind::Open:
        // group() expects the cursor on the "{", so the step past it is undone.
        --m_pos;
        return group();
    case TokKind::Close:
        return emptyText();
    case TokKind::Amp:
        return listNode(NodeKind::Amp);
    case TokKind::Sup:
        return wrapNode(NodeKind::Sup, scriptArg());
    case TokKind::Sub:
        return wrapNode(NodeKind::Sub, scriptArg());
    case TokKind::Ch:
        // Marked as typed, so the renderer may turn "-" into a minus sign and "'" into a prime.
        return textNode(t.text, true);
    case TokKind::Cmd:
        return command(t);
    }
    return emptyText();
}

Node Parser::group()
{
    ++m_pos; // "{"
    Node g = listNode(NodeKind::Group, seq(false));
    // At the end of the input there is no "}" to consume, and the group simply ends there.
    if (peekIs(TokKind::Close))
        ++m_pos;
    return g;
}

void Parser::skipSpaces()
{
    while (peek() && isSpaceToken(*peek()))
        ++m_pos;
}

// Reads one argument: a braced group, a command with its own arguments, or a single character
// token. "\frac12" thus takes 1 and 2. When nothing usable follows, the result is an empty group,
// never a failure.
Node Parser::arg()
{
    skipSpaces();
    const Tok *t = peek();
    if (!t)
        return listNode(NodeKind::Group);
    switch (t->kind) {
    case TokKind::Open:
        return group();
    case TokKind::Close:
        // The "}" belongs to an enclosing group and must stay: in "{\frac{1}}" the denominator is
        // empty and the last brace still closes the outer group.
        return listNode(NodeKind::Group);
    case TokKind::Cmd:
        return atom();
    case TokKind::Ch:
        ++m_pos;
        return textNode(t->text);
    default:
        ++m_pos;
        return listNode(NodeKind::Group);
    }
}

// Rebuilds the source text of a braced argument instead of parsing it. Inner braces and "&" are
// left out, so "{SO4^{2-}}" gives "SO4^2-". Without a "{" nothing but spaces is consumed and the
// result is empty; without the closing "}" it is everything up to the end.
QString Parser::rawArg()
{
    skipSpaces();
    if (!peekIs(TokKind::Open))
        return {};
    ++m_pos;
    int depth = 1;
    QString out;
    while (!atEnd()) {
        const Tok &t = m_tokens[m_pos++];
        switch (t.kind) {
        case TokKind::Open:
            ++depth;
            break;
        case TokKind::Close:
            if (--depth == 0)
                return out;
            break;
        case TokKind::Ch:
            out += t.text;
            break;
        case TokKind::Cmd:
            out += u'\\' + t.text;
            break;
        case TokKind::Sup:
            out += u'^';
            break;
        case TokKind::Sub:
            out += u'_';
            break;
        case TokKind::Amp:
            break;
        }
    }
    return out;
}

// Tells a missing "[" (nullopt) from an empty "[]" (an empty group). Spaces before the bracket are
// consumed in both cases.
std::optional<Node> Parser::optArg()
{
    skipSpaces();
    if (!peekIsCh(u"["))
        return std::nullopt;
    ++m_pos;
    std::vector<Node> children;
    while (!atEnd()) {
        if (peekIsCh(u"]")) {
            ++m_pos;
            break;
        }
        children.push_back(atom());
    }
    return listNode(NodeKind::Group, std::move(children));
}

Node Parser::scriptArg()
{
    skipSpaces();
    const Tok *t = peek();
    // Only a digit or a sign can start an unbraced number; anything else follows the ordinary
    // argument rules.
    if (!t || t->kind != TokKind::Ch || !(isDigitToken(t) || t->text == u"+" || t->text == u"-"))
        return arg();
    // A whole number, a signed number or a decimal is one script even without braces.
    QString run = t->text;
    ++m_pos;
    while (const Tok *n = peek()) {
        // A dot counts only with a digit behind it: "x^2.5" raises 2.5, while "x^2." raises 2 and
        // leaves the full stop in the text.
        if (isDigitToken(n) || (n->kind == TokKind::Ch && n->text == u"." && isDigitToken(peek(1)))) {
            run += n->text;
            ++m_pos;
            continue;
        }
        break;
    }
    return textNode(run);
}

// Expects atom() to have moved past the command token already. The reference to that token stays
// valid while arguments are read, because m_tokens does not change.
Node Parser::command(const Tok &token)
{
    const size_t commandAt = m_pos - 1;
    // A double backslash breaks a row; other one-symbol commands become fixed text.
    if (token.single)
        return token.text == u"\\" ? listNode(NodeKind::Nl) : textNode(symbolCommandText(token.text));

    const QString &name = token.text;
    switch (commandKind(name)) {
    case CommandKind::Frac:
    case CommandKind::Binom: {
        Node n;
        n.kind = commandKind(name) == CommandKind::Frac ? NodeKind::Frac : NodeKind::Binom;
        // Separate statements fix the reading order: numerator or top first, then denominator or
        // bottom.
        n.first = boxed(arg());
        n.second = boxed(arg());
        return n;
    }
    case CommandKind::Sqrt: {
        Node n;
        n.kind = NodeKind::Sqrt;
        // Without an index first stays null, which the renderer shows as a plain square root.
        if (std::optional<Node> index = optArg())
            n.first = boxed(std::move(*index));
        n.second = boxed(arg());
        return n;
    }
    case CommandKind::Accent: {
        const AccentMark accent = accentMark(name).value_or(AccentMark {});
        Node n = wrapNode(NodeKind::Accent, arg());
        n.mark = accent.mark;
        n.line = accent.line;
        return n;
    }
    case CommandKind::DoubleStruck:
    case CommandKind::Script: {
        Node n = wrapNode(NodeKind::Map, arg());
        n.map = commandKind(name) == CommandKind::Script ? &scriptLetters() : &doubleStruckLetters();
        return n;
    }
    case CommandKind::TextMode:
        return wrapNode(NodeKind::TextMode, arg());
    case CommandKind::Style:
        return arg();
    case CommandKind::Color:
        rawArg(); // the colour name; the coloured material follows as ordinary content
        return emptyText();
    case CommandKind::ColorArg:
        rawArg();
        return arg();
    case CommandKind::Hidden:
        rawArg();
        return emptyText();
    case CommandKind::Spacing:
        rawArg();
        return textNode(QStringLiteral(" "));
    case CommandKind::Pmod: {
        std::vector<Node> parts;
        parts.push_back(textNode(QStringLiteral(" (mod ")));
        parts.push_back(arg());
        parts.push_back(textNode(QStringLiteral(")")));
        return listNode(NodeKind::Seq, std::move(parts));
    }
    case CommandKind::Bmod:
        return textNode(QStringLiteral(" mod "));
    case CommandKind::Not:
        skipSpaces();
        return wrapNode(NodeKind::Not, atom());
    case CommandKind::Overset:
        arg(); // the annotation above or below; the base is what reads
        return arg();
    case CommandKind::Begin:
        return environment();
    case CommandKind::End:
        // Reached by an "\end" that no environment() call is waiting for, such as one inside
        // braces; its name must not appear in the text.
        rawArg();
        return emptyText();
    case CommandKind::Layout:
        return layout(name);
    case CommandKind::Function: {
        Node n = textNode(name);
        n.kind = NodeKind::Fn;
        return n;
    }
    case CommandKind::Letter:
        return greekLike(name);
    case CommandKind::Symbol:
        return symbol(name, commandAt);
    case CommandKind::Chem:
        return textNode(chem(rawArg()));
    case CommandKind::TextSup:
        return wrapNode(NodeKind::Sup, arg());
    case CommandKind::TextSub:
        return wrapNode(NodeKind::Sub, arg());
    case CommandKind::Unknown:
        // The name disappears but its arguments are not touched, so "\foo{x}" goes on with the
        // group and reads as x.
        break;
    }
    return emptyText();
}

Node Parser::environment()
{
    const QString name = trimmed(rawArg());
    if (name == u"array" || name == u"tabular" || name == u"alignat" || name == u"alignat*" || name == u"alignedat")
        rawArg(); // column layout or column count
    // This also stops at a "}" that belongs to an enclosing group. The environment then ends
    // without an "\end", and the brace is left for that group.
    Node env = listNode(NodeKind::Env, seq(true));
    env.environment = name;
    if (peek() && isEndCommand(*peek())) {
        ++m_pos;
        rawArg(); // the name after \end is not compared
    }
    return env;
}

Node Parser::greekLike(const QString &name)
{
    // "\alpha x" reads as αx, while "\alpha +" keeps its space.
    size_t j = m_pos;
    while (j < m_tokens.size() && m_tokens[j].kind == TokKind::Ch && m_tokens[j].text == u" ")
        ++j;
    // The cursor moves only if at least one space was passed and a letter or digit follows;
    // otherwise the spaces are read later as ordinary text.
    if (j > m_pos && j < m_tokens.size() && isAlnumToken(m_tokens[j]))
        m_pos = j;
    // Letter also covers names outside the Greek map; their empty lookup falls through to the
    // symbols.
    const QString letter = greekLetters().value(name);
    return textNode(letter.isEmpty() ? symbols().value(name) : letter);
}

Node Parser::symbol(const QString &name, size_t commandAt)
{
    // Written right after a character ("a\le b"), the relation stays tight on both sides.
    if (commandAt > 0) {
        const Tok &before = m_tokens[commandAt - 1];
        // Only a typed, non-space character counts. In "a \le b" a space comes before the command,
        // so the space after it is kept as well.
        if (before.kind == TokKind::Ch && !isSpaceToken(before)) {
            while (peekIsCh(u" "))
                ++m_pos;
        }
    }
    return textNode(symbols().value(name));
}

// Prints nothing itself. The delimiter stays in the token stream, so "\left(" leaves "(" to be
// read next, while the dot of "\left." is swallowed. The prefix tests are enough because only
// names of kind Layout get here.
Node Parser::layout(const QString &name)
{
    if (name == u"left" || name == u"right" || name == u"middle" || name.startsWith(u"big")
        || name.startsWith(u"Big")) {
        skipSpaces();
        if (peekIsCh(u"."))
            ++m_pos; // an empty delimiter
    } else if (name == u"tag") {
        rawArg();
    }
    return emptyText();
}

} // namespace ivra::kit::mathtext
