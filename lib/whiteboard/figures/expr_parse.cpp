// The evaluator of plain-text expressions in one variable: tokens, a recursive-descent parser
// and a compact node program evaluated at many points.
#include "expr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ivra::whiteboard {

namespace {

constexpr size_t kMaxTokens = 120;
// Counts nested expressions and chained signs together. A tower such as x^x^x recurses without
// passing this counter; there the token limit bounds the recursion.
constexpr int kMaxDepth = 40;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegree = 0.017453292519943295;

enum class Fn {
    sin,
    cos,
    tan,
    cot,
    sec,
    csc,
    asin,
    acos,
    atan,
    sinh,
    cosh,
    tanh,
    sqrt,
    cbrt,
    abs,
    exp,
    ln,
    log,
    floor,
    ceil,
    round,
    sign
};

struct FnName {
    const char16_t *name;
    Fn fn;
};

// The 26 names of the function table.
constexpr std::array kFunctions {
    FnName { u"sin", Fn::sin },
    FnName { u"cos", Fn::cos },
    FnName { u"tan", Fn::tan },
    FnName { u"cot", Fn::cot },
    FnName { u"sec", Fn::sec },
    FnName { u"csc", Fn::csc },
    FnName { u"asin", Fn::asin },
    FnName { u"arcsin", Fn::asin },
    FnName { u"acos", Fn::acos },
    FnName { u"arccos", Fn::acos },
    FnName { u"atan", Fn::atan },
    FnName { u"arctan", Fn::atan },
    FnName { u"sinh", Fn::sinh },
    FnName { u"cosh", Fn::cosh },
    FnName { u"tanh", Fn::tanh },
    FnName { u"sqrt", Fn::sqrt },
    FnName { u"cbrt", Fn::cbrt },
    FnName { u"abs", Fn::abs },
    FnName { u"exp", Fn::exp },
    FnName { u"ln", Fn::ln },
    FnName { u"log", Fn::log },
    FnName { u"floor", Fn::floor },
    FnName { u"ceil", Fn::ceil },
    FnName { u"round", Fn::round },
    FnName { u"sign", Fn::sign },
    FnName { u"sgn", Fn::sign },
};

// Words in the order they are tried: longer names before their prefixes.
constexpr std::array<const char16_t *, 32> kWords { u"arcsin", u"arccos", u"arctan", u"theta", u"floor", u"round",
    u"asin", u"acos", u"atan", u"sinh", u"cosh", u"tanh", u"sqrt", u"cbrt", u"ceil", u"sign", u"sin", u"cos", u"tan",
    u"cot", u"sec", u"csc", u"abs", u"exp", u"log", u"sgn", u"inf", u"ln", u"pi", u"e", u"x", u"t" };

// value is meaningful for 'n' only and text for 'w' only; an operator is told by its kind alone.
struct Tok {
    char16_t kind; // 'n' number, 'w' word, or the operator character itself
    double value = 0;
    QStringView text;
};

// The number a run of digits and dots stands for: up to its second dot, "1.2.3" is 1.2.
double leadingNumber(QStringView run)
{
    const qsizetype first = run.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : run.indexOf(u'.', first + 1);
    QString prefix = (second < 0 ? run : run.left(second)).toString();
    // A dot at either end is tidied before the conversion: "5." is read as "5" and ".5" as "0.5".
    if (prefix.endsWith(u'.'))
        prefix.chop(1);
    if (prefix.startsWith(u'.'))
        prefix.prepend(u'0');
    return prefix.toDouble();
}

// Fails (nothing) on a character or word it does not know, or past the token limit.
std::optional<std::vector<Tok>> tokenize(QStringView text)
{
    std::vector<Tok> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        // Tested before each token, so a list of 121 can still come back; parseExpr turns that one
        // down.
        if (tokens.size() > kMaxTokens)
            return std::nullopt;
        const QChar c = text[i];
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if ((c >= u'0' && c <= u'9') || c == u'.') {
            qsizetype end = i;
            bool digit = false;
            while (end < text.size() && ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u'.')) {
                digit = digit || text[end] != u'.';
                ++end;
            }
            if (!digit)
                return std::nullopt;
            tokens.push_back({ u'n', leadingNumber(text.mid(i, end - i)), {} });
            i = end;
        } else if (c >= u'a' && c <= u'z') {
            const QStringView rest = text.mid(i);
            // Words need no space between them: "xsinx" gives x, sin, x. The first match in kWords
            // wins, so "sinhx" is sinh and x rather than sin followed by an unknown h.
            const auto word = std::find_if(
                kWords.begin(), kWords.end(), [rest](const char16_t *w) { return rest.startsWith(QStringView(w)); });
            if (word == kWords.end())
                return std::nullopt;
            // The view covers the literal in kWords, not the input, so the token's text stays
            // valid after the input is gone.
            const QStringView w(*word);
            tokens.push_back({ u'w', 0, w });
            i += w.size();
        } else if (QStringView(u"+-*/^()|").contains(c)) {
            tokens.push_back({ c.unicode(), 0, {} });
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

const FnName *functionNamed(QStringView word)
{
    for (const FnName &f : kFunctions)
        if (word == QStringView(f.name))
            return &f;
    return nullptr;
}

} // namespace

// The parsed expression as a flat list of nodes; children come before their parents. Once read,
// the nodes under the root are laid out in postfix order (steps), which eval runs on a small
// stack without recursion: a graph evaluates each expression at thousands of points.
struct ExprProgram {
    // square: a power of the constant 2, which is the product itself (pow(x, 2) == x * x).
    enum class Op : quint8 { constant, variable, add, sub, mul, div, neg, pow, square, absolute, fn, logBase };
    // a and b are indexes into nodes, -1 for an operand the operation lacks. In steps they no
    // longer lead anywhere: run() only asks whether b is set, to tell two operands from one.
    struct Node {
        Op op;
        Fn fn = Fn::sin;
        int a = -1;
        int b = -1;
        double k = 0; // the constant, or the natural logarithm of a logarithm's base
    };
    static constexpr int kMaxStack = 256;

    // Also holds constants that folding has replaced. Nothing under the root refers to them, so
    // lay() leaves them out of steps.
    std::vector<Node> nodes;
    int root = -1;
    // Radians in one unit of angle: 1, or kDegree when angles are in degrees.
    double angleScale = 1;
    std::vector<Node> steps;

    // An operation's value from its operands' (b unused by the one-operand ones); constant and
    // variable are pushed by run itself.
    [[nodiscard]] double combine(const Node &n, double a, double b) const;
    [[nodiscard]] double apply(Fn fn, double v) const;
    [[nodiscard]] double run(double x) const;
    // False when the postfix program would need a deeper stack than eval keeps.
    bool lay();

private:
    int layFrom(int i, int depth);
};

double ExprProgram::apply(Fn fn, double v) const
{
    // Angles going in are multiplied by the scale and angles coming out are divided by it: in
    // degrees sin(30) is 0.5 and asin(1) is 90. The hyperbolic functions take no angle and stay
    // unscaled.
    const double s = angleScale;
    switch (fn) {
    case Fn::sin:
        return std::sin(v * s);
    case Fn::cos:
        return std::cos(v * s);
    case Fn::tan:
        return std::tan(v * s);
    case Fn::cot:
        return 1 / std::tan(v * s);
    case Fn::sec:
        return 1 / std::cos(v * s);
    case Fn::csc:
        return 1 / std::sin(v * s);
    case Fn::asin:
        return std::asin(v) / s;
    case Fn::acos:
        return std::acos(v) / s;
    case Fn::atan:
        return std::atan(v) / s;
    case Fn::sinh:
        return (std::exp(v) - std::exp(-v)) / 2;
    case Fn::cosh:
        return (std::exp(v) + std::exp(-v)) / 2;
    case Fn::tanh:
        if (std::isnan(v))
            return kNaN;
        // Beyond 20 the quotient rounds to 1 in a double anyway, and for large v both exponentials
        // overflow, which would make it infinity over infinity, a NaN.
        if (v > 20)
            return 1;
        if (v < -20)
            return -1;
        return (std::exp(v) - std::exp(-v)) / (std::exp(v) + std::exp(-v));
    case Fn::sqrt:
        return std::sqrt(v);
    case Fn::cbrt:
        // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken
        // out first: -8 becomes minus the root of 8, about -2.
        return v < 0 ? -std::pow(-v, 1.0 / 3) : std::pow(v, 1.0 / 3);
    case Fn::abs:
        return std::fabs(v);
    case Fn::exp:
        return std::exp(v);
    case Fn::ln:
        return std::log(v);
    case Fn::log:
        return std::log(v) / 2.302585092994046;
    case Fn::floor:
        return std::floor(v);
    case Fn::ceil:
        return std::ceil(v);
    case Fn::round:
        // Halves go up, also below zero: -2.5 gives -2, where std::round would give -3.
        return std::floor(v + 0.5);
    case Fn::sign:
        // Zero and NaN both fail the two comparisons and are returned as they are, so a NaN is not
        // turned into a sign.
        return v > 0 ? 1 : v < 0 ? -1 : v;
    }
    return kNaN;
}

double ExprProgram::combine(const Node &n, double a, double b) const
{
    switch (n.op) {
    case Op::constant:
    case Op::variable:
        break;
    case Op::add:
        return a + b;
    case Op::sub:
        return a - b;
    case Op::mul:
        return a * b;
    case Op::div:
        return a / b;
    case Op::neg:
        return -a;
    case Op::pow:
        return realPow(a, b);
    case Op::square:
        return a * a;
    case Op::absolute:
        return std::fabs(a);
    case Op::fn:
        return apply(n.fn, a);
    case Op::logBase:
        // k already holds the base's logarithm, so only one is taken per point: log2(8) is ln 8 /
        // ln 2 = 3.
        return std::log(a) / n.k;
    }
    return kNaN;
}

bool ExprProgram::lay()
{
    steps.clear();
    // The root is tested first, as layFrom() indexes nodes with it unchecked. The check against
    // kMaxStack is what lets run() push without testing for room.
    return root >= 0 && layFrom(root, 1) <= kMaxStack;
}

// Appends the steps of node i, whose value lands at stack depth `depth`; answers the deepest
// stack they need.
int ExprProgram::layFrom(int i, int depth)
{
    Node n = nodes[size_t(i)];
    // The exponent may be a folded one, as in x^(1+1). The replacement node has no b, so the 2 is
    // never pushed and run() takes the step as one with a single operand.
    if (n.op == Op::pow && nodes[size_t(n.b)].op == Op::constant && nodes[size_t(n.b)].k == 2)
        n = { Op::square, Fn::sin, n.a };
    int deepest = depth;
    if (n.a >= 0)
        deepest = std::max(deepest, layFrom(n.a, depth));
    // While b is worked out, a's value waits in the slot below, hence depth + 1. x+1+1+1 nests to
    // the left and needs 2 slots however long it gets; x+(x+(x+1)) needs 4.
    if (n.b >= 0 && n.op != Op::square)
        deepest = std::max(deepest, layFrom(n.b, depth + 1));
    steps.push_back(n);
    return deepest;
}

double ExprProgram::run(double x) const
{
    // Left uninitialised, as postfix order writes each slot before it is read.
    std::array<double, kMaxStack> stack;
    int top = -1; // the topmost value
    for (const Node &n : steps) {
        if (n.op == Op::constant || n.op == Op::variable) {
            stack[size_t(++top)] = n.op == Op::constant ? n.k : x;
        } else if (n.b >= 0) {
            // The result replaces the left operand. For x-3 at x = 5 the stack goes 5, then 5 and
            // 3, then 2 in slot 0.
            --top;
            stack[size_t(top)] = combine(n, stack[size_t(top)], stack[size_t(top + 1)]);
        } else {
            stack[size_t(top)] = combine(n, stack[size_t(top)], 0);
        }
    }
    // A well-formed program leaves exactly one value. With no steps top is still -1 and the answer
    // is NaN.
    return top == 0 ? stack[0] : kNaN;
}

double ParsedExpr::eval(double x) const
{
    return program ? program->run(x) : kNaN;
}

namespace {

using Op = ExprProgram::Op;

// Recursive descent from the loosest binding to the tightest: expression (+ and -), term
// (products), factor (signs), power, primary. Each of these appends nodes to the program and
// returns the index of the one holding its value. The first failure sets m_failed for good and the
// index becomes -1, so callers test the flag before using an index.
class ExprParser {
public:
    ExprParser(const std::vector<Tok> &tokens, ExprProgram &program)
        : m_tokens(tokens)
        , m_program(program)
    {
    }

    int expression()
    {
        if (++m_depth > kMaxDepth)
            return fail();
        int left = term();
        while (!m_failed && (peek(u'+') || peek(u'-'))) {
            const Op op = m_tokens[m_pos++].kind == u'+' ? Op::add : Op::sub;
            // Taking the result as the new left operand groups from the left: 8-3-2 is (8-3)-2 =
            // 3.
            left = binary(op, left, term());
        }
        --m_depth;
        return left;
    }

    // Tokens left over, such as a stray ")", also count as a failure.
    [[nodiscard]] bool done() const { return !m_failed && m_pos == m_tokens.size(); }
    [[nodiscard]] bool usesX() const { return m_usesX; }

private:
    int term()
    {
        int left = factor();
        while (!m_failed) {
            if (peek(u'*') || peek(u'/')) {
                const Op op = m_tokens[m_pos++].kind == u'*' ? Op::mul : Op::div;
                left = binary(op, left, factor());
            } else if (startsOperand()) {
                left = binary(Op::mul, left, power());
            } else {
                break;
            }
        }
        return left;
    }

    int factor()
    {
        if (peek(u'-') || peek(u'+')) {
            const bool negate = m_tokens[m_pos++].kind == u'-';
            // A chain of signs recurses once per sign, so it counts towards the depth like
            // brackets do.
            if (++m_depth > kMaxDepth)
                return fail();
            // The sign covers the whole power after it: -x^2 is -(x^2).
            const int inner = factor();
            --m_depth;
            return negate ? unary(Op::neg, inner) : inner;
        }
        return power();
    }

    int power()
    {
        const int base = primary();
        if (m_failed || !peek(u'^'))
            return base;
        ++m_pos;
        // Reading the exponent with factor() allows a sign, as in 2^-3, and groups from the right:
        // 2^3^2 is 2^9 = 512.
        return binary(Op::pow, base, factor());
    }

    int primary()
    {
        if (m_failed || m_pos >= m_tokens.size())
            return fail();
        const Tok &t = m_tokens[m_pos++];
        switch (t.kind) {
        case u'n':
            return constant(t.value);
        case u'(':
            return bracketed();
        case u'|': {
            // While this is above zero, a bar after an operand closes the pair instead of starting
            // an implied product. A bar where an operand is due still opens a new pair, so |x+|x||
            // nests.
            ++m_absDepth;
            const int inner = expression();
            --m_absDepth;
            if (m_failed || !peek(u'|'))
                return fail();
            ++m_pos;
            return unary(Op::absolute, inner);
        }
        case u'w':
            return word(t.text);
        default:
            return fail();
        }
    }

    // After "(": the expression up to its ")", with the bars of outer levels out of reach.
    int bracketed()
    {
        const int savedAbs = m_absDepth;
        // Inside brackets a bar may start an implied product again: in |(2|x|)| the second bar
        // opens a pair. The outer count comes back afterwards, so the last bar closes the first.
        m_absDepth = 0;
        const int inner = expression();
        m_absDepth = savedAbs;
        if (m_failed || !peek(u')'))
            return fail();
        ++m_pos;
        return inner;
    }

    int word(QStringView w)
    {
        // All three names stand for the one variable, so t*x is x squared.
        if (w == u"x" || w == u"t" || w == u"theta") {
            m_usesX = true;
            m_program.nodes.push_back({ Op::variable });
            // Returned without fold(), which would take a node with no operands for a constant one
            // and replace the variable with NaN.
            return last();
        }
        if (w == u"pi")
            return constant(3.141592653589793);
        if (w == u"e")
            return constant(2.718281828459045);
        if (w == u"inf")
            return constant(std::numeric_limits<double>::infinity());
        if (const FnName *f = functionNamed(w))
            return application(f->fn);
        return fail();
    }

    int application(Fn fn)
    {
        std::optional<double> power;
        // A number straight after the name's ^ is a power of the result: sin^2 x is (sin x)^2. The
        // power is kept until the argument has been read.
        if (peek(u'^') && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == u'n') {
            power = m_tokens[m_pos + 1].value;
            m_pos += 2;
        }
        std::optional<double> lnBase;
        // A number after log is its base only when a bracket follows: log2(8) is 3, while log 2x
        // is the logarithm of 2x.
        if (fn == Fn::log && peek(u'n') && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == u'(')
            lnBase = std::log(m_tokens[m_pos++].value);
        int arg;
        if (peek(u'(')) {
            ++m_pos;
            // The argument ends at its closing bracket, so in sin(x)^2 the power is left to
            // power() and applies to the sine.
            arg = bracketed();
        } else {
            arg = bareArgument();
        }
        if (m_failed)
            return fail();
        if (lnBase)
            m_program.nodes.push_back({ Op::logBase, fn, arg, -1, *lnBase });
        else
            m_program.nodes.push_back({ Op::fn, fn, arg });
        const int value = fold(last());
        return power ? binary(Op::pow, value, constant(*power)) : value;
    }

    // "sin 2x" is sin(2x): numbers and plain words multiplied, up to an operator or a name.
    int bareArgument()
    {
        int product = -1;
        while (!m_failed && m_pos < m_tokens.size()) {
            const Tok &t = m_tokens[m_pos];
            // Brackets and function names end the argument and become further factors in term():
            // sin 2x cos x is sin(2x)*cos(x), and sin 2(x+1) is sin(2)*(x+1).
            if (t.kind != u'n' && (t.kind != u'w' || functionNamed(t.text)))
                break;
            // Each atom takes its own power along: sin x^2 is sin(x^2).
            const int atom = power();
            product = product < 0 ? atom : binary(Op::mul, product, atom);
        }
        // A name with nothing usable after it, such as "sin" alone or "sin+1", is a failure.
        return product < 0 ? fail() : product;
    }

    [[nodiscard]] bool peek(char16_t kind) const { return m_pos < m_tokens.size() && m_tokens[m_pos].kind == kind; }

    [[nodiscard]] bool startsOperand() const
    {
        return peek(u'n') || peek(u'w') || peek(u'(') || (peek(u'|') && m_absDepth == 0);
    }

    int constant(double k)
    {
        m_program.nodes.push_back({ Op::constant, Fn::sin, -1, -1, k });
        return last();
    }

    int unary(Op op, int a)
    {
        if (m_failed)
            return fail();
        m_program.nodes.push_back({ op, Fn::sin, a });
        return fold(last());
    }

    int binary(Op op, int a, int b)
    {
        // After a failure an operand may be -1; stopping here keeps such an index out of the
        // nodes.
        if (m_failed)
            return fail();
        m_program.nodes.push_back({ op, Fn::sin, a, b });
        return fold(last());
    }

    // A node whose operands are constants is evaluated now; the value is the same either way.
    int fold(int i)
    {
        // A copy, because the push_back below may move the nodes.
        const ExprProgram::Node n = m_program.nodes[size_t(i)];
        const auto isConstant = [this](int j) { return j < 0 || m_program.nodes[size_t(j)].op == Op::constant; };
        if (!isConstant(n.a) || !isConstant(n.b))
            return i;
        const auto valueOf = [this](int j) { return j < 0 ? 0 : m_program.nodes[size_t(j)].k; };
        // The same combine() that run() uses, so 2*3+x becomes 6+x with the value it would have
        // had at run time.
        const double k = m_program.combine(n, valueOf(n.a), valueOf(n.b));
        m_program.nodes.push_back({ Op::constant, Fn::sin, -1, -1, k });
        return last();
    }

    int last() const { return int(m_program.nodes.size()) - 1; }

    int fail()
    {
        // Stays set until the end, so the loops stop and the callers unwind without reading on.
        m_failed = true;
        return -1;
    }

    // Both references must outlive the parser; parseExpr holds the two objects while it runs.
    const std::vector<Tok> &m_tokens;
    ExprProgram &m_program;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_absDepth = 0;
    bool m_usesX = false;
    bool m_failed = false;
};

} // namespace

std::optional<ParsedExpr> parseExpr(const QString &text, bool deg)
{
    const auto normalized = normalizeExpr(text);
    if (!normalized || !normalized->expr)
        return std::nullopt;
    const auto tokens = tokenize(*normalized->expr);
    if (!tokens || tokens->empty() || tokens->size() > kMaxTokens)
        return std::nullopt;
    auto program = std::make_shared<ExprProgram>();
    // Set before parsing, since folding already evaluates calls on constants such as sin(30) with
    // this scale.
    program->angleScale = deg ? kDegree : 1;
    ExprParser parser(*tokens, *program);
    program->root = parser.expression();
    // The order matters: lay() follows node indexes, which hold only once the parse has succeeded.
    if (!parser.done() || !program->lay())
        return std::nullopt;
    return ParsedExpr { std::move(program), parser.usesX() };
}

double realPow(double base, double exponent)
{
    // Tested first because std::pow ignores a NaN in two cases: pow(1, NaN) and pow(NaN, 0) are
    // both 1.
    if (std::isnan(base) || std::isnan(exponent))
        return kNaN;
    if (base >= 0 || std::isinf(exponent) || exponent == std::trunc(exponent))
        return std::pow(base, exponent);
    // A negative base has a real power when the exponent is a fraction with an odd denominator.
    // (-8)^(1/3) finds q = 3, p = 1, and the odd p keeps the sign: -2. (-8)^(2/3) has p = 2 and
    // gives 4. (-4)^0.5 is half a unit off for each q and ends as NaN.
    for (const int q : { 3, 5, 7, 9 }) {
        const double p = std::round(exponent * q);
        // A third has no exact double, so the product with q is accepted when it is merely close
        // to a whole number.
        if (std::fabs(exponent * q - p) < 1e-9) {
            const double magnitude = std::pow(std::fabs(base), exponent);
            return std::fmod(p, 2) == 0 ? magnitude : -magnitude;
        }
    }
    return kNaN;
}

} // namespace ivra::whiteboard
