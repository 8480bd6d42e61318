// The evaluator of plain-text expressions in one variable: tokens, a recursive-descent parser
// and a compact node program evaluated at many points.
#include "expr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ivra::whiteboard {

// Operations of nodes and steps. A constant or variable loads its value; square and cube are a
// power of the constant 2 or 3, which is the product itself; logBase divides by the logarithm of
// its base; the rest after it are the function table's, the ones that read an angle (sin to csc)
// and answer one (asin to atan) each together.
enum class Op : quint8 {
    constant,
    variable,
    add,
    sub,
    mul,
    div,
    neg,
    pow,
    square,
    cube,
    logBase,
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

// What a node or step does; k is the constant, or the natural logarithm of a logarithm's base.
// Not file-local like the rest: ExprProgram, which expr.h declares, holds it.
struct Operation {
    Op op;
    double k = 0;
};

namespace {

constexpr size_t kMaxTokens = 120;
constexpr int kMaxDepth = 40;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegree = 0.017453292519943295;

struct FnName {
    const char16_t *name;
    Op op;
};

// The 26 names of the function table.
constexpr std::array kFunctions {
    FnName { u"sin", Op::sin },
    FnName { u"cos", Op::cos },
    FnName { u"tan", Op::tan },
    FnName { u"cot", Op::cot },
    FnName { u"sec", Op::sec },
    FnName { u"csc", Op::csc },
    FnName { u"asin", Op::asin },
    FnName { u"arcsin", Op::asin },
    FnName { u"acos", Op::acos },
    FnName { u"arccos", Op::acos },
    FnName { u"atan", Op::atan },
    FnName { u"arctan", Op::atan },
    FnName { u"sinh", Op::sinh },
    FnName { u"cosh", Op::cosh },
    FnName { u"tanh", Op::tanh },
    FnName { u"sqrt", Op::sqrt },
    FnName { u"cbrt", Op::cbrt },
    FnName { u"abs", Op::abs },
    FnName { u"exp", Op::exp },
    FnName { u"ln", Op::ln },
    FnName { u"log", Op::log },
    FnName { u"floor", Op::floor },
    FnName { u"ceil", Op::ceil },
    FnName { u"round", Op::round },
    FnName { u"sign", Op::sign },
    FnName { u"sgn", Op::sign },
};

// Words in the order they are tried: longer names before their prefixes.
constexpr std::array<const char16_t *, 32> kWords { u"arcsin", u"arccos", u"arctan", u"theta", u"floor", u"round",
    u"asin", u"acos", u"atan", u"sinh", u"cosh", u"tanh", u"sqrt", u"cbrt", u"ceil", u"sign", u"sin", u"cos", u"tan",
    u"cot", u"sec", u"csc", u"abs", u"exp", u"log", u"sgn", u"inf", u"ln", u"pi", u"e", u"x", u"t" };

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
            const auto word = std::find_if(
                kWords.begin(), kWords.end(), [rest](const char16_t *w) { return rest.startsWith(QStringView(w)); });
            if (word == kWords.end())
                return std::nullopt;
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

// An operation's value from its operands' (b unused by the one-operand ones); constant and
// variable are loaded by the program itself. The program and constant folding both use it, so a
// folded value is what the program would have computed.
double combine(const Operation &o, double a, double b)
{
    switch (o.op) {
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
    case Op::cube:
        return a * a * a;
    case Op::logBase:
        return std::log(a) / o.k;
    case Op::sin:
        return std::sin(a);
    case Op::cos:
        return std::cos(a);
    case Op::tan:
        return std::tan(a);
    case Op::cot:
        return 1 / std::tan(a);
    case Op::sec:
        return 1 / std::cos(a);
    case Op::csc:
        return 1 / std::sin(a);
    case Op::asin:
        return std::asin(a);
    case Op::acos:
        return std::acos(a);
    case Op::atan:
        return std::atan(a);
    case Op::sinh:
        return (std::exp(a) - std::exp(-a)) / 2;
    case Op::cosh:
        return (std::exp(a) + std::exp(-a)) / 2;
    case Op::tanh:
        if (std::isnan(a))
            return kNaN;
        if (a > 20)
            return 1;
        if (a < -20)
            return -1;
        return (std::exp(a) - std::exp(-a)) / (std::exp(a) + std::exp(-a));
    case Op::sqrt:
        return std::sqrt(a);
    case Op::cbrt:
        return a < 0 ? -std::pow(-a, 1.0 / 3) : std::pow(a, 1.0 / 3);
    case Op::abs:
        return std::fabs(a);
    case Op::exp:
        return std::exp(a);
    case Op::ln:
        return std::log(a);
    case Op::log:
        return std::log(a) / 2.302585092994046;
    case Op::floor:
        return std::floor(a);
    case Op::ceil:
        return std::ceil(a);
    case Op::round:
        return std::floor(a + 0.5);
    case Op::sign:
        return a > 0 ? 1 : a < 0 ? -1 : a;
    }
    return kNaN;
}

} // namespace

// The parsed expression as a flat list of nodes; children come before their parents. Once read,
// the nodes under the root are laid out in postfix order (steps), which run follows without
// recursion: a graph evaluates each expression at thousands of points. The value being worked
// on stays out of the stack, and an operand that is a number or x rides in the step that uses
// it, so most steps touch no memory.
struct ExprProgram {
    struct Node {
        Operation operation;
        int a = -1;
        int b = -1;
    };
    // Where a step's other operand comes from: none (one operand), the stack (always the left
    // one), the step's constant or x, on the right or (First) on the left. A load keeps the value
    // in hand on the stack and takes up the constant or x instead; ofVariable does so with x and
    // applies the operation to it and the constant.
    enum class From : quint8 {
        none,
        stack,
        constant,
        constantFirst,
        variable,
        variableFirst,
        loadConstant,
        loadVariable,
        ofVariable,
        ofVariableFirst
    };
    struct Step {
        Operation operation;
        From from = From::none;
    };
    static constexpr int kMaxStack = 256;

    std::vector<Node> nodes;
    int root = -1;
    std::vector<Step> steps;

    [[nodiscard]] double run(double x) const;
    // False when the program would need a deeper stack than run keeps.
    bool lay();

private:
    int layFrom(int i, int depth);
    [[nodiscard]] Operation operationOf(const Node &n) const;
    [[nodiscard]] Op opOf(int i) const { return nodes[size_t(i)].operation.op; }
};

bool ExprProgram::lay()
{
    steps.clear();
    return root >= 0 && layFrom(root, 0) <= kMaxStack;
}

Operation ExprProgram::operationOf(const Node &n) const
{
    if (n.operation.op == Op::pow && opOf(n.b) == Op::constant) {
        const double exponent = nodes[size_t(n.b)].operation.k;
        if (exponent == 2)
            return { Op::square };
        if (exponent == 3)
            return { Op::cube };
    }
    return n.operation;
}

// Appends the steps of node i. They start with depth values on the stack and leave one more there
// (the value that was in hand) and the node's value in hand; answers the deepest stack they need.
int ExprProgram::layFrom(int i, int depth)
{
    const Node &n = nodes[size_t(i)];
    const auto isLeaf = [this](int j) { return opOf(j) == Op::constant || opOf(j) == Op::variable; };
    if (isLeaf(i)) {
        steps.push_back({ n.operation, opOf(i) == Op::constant ? From::loadConstant : From::loadVariable });
        return depth + 1;
    }
    const Operation operation = operationOf(n);
    // The operation with a leaf's constant for its operand.
    const auto withK = [&](int leaf) { return Operation { operation.op, nodes[size_t(leaf)].operation.k }; };
    // The same for the right operand, where dividing by a power of two is multiplying by its
    // inverse, exactly and without a division's wait.
    const auto withRightK = [&](int leaf) {
        const double k = nodes[size_t(leaf)].operation.k;
        int exponent = 0;
        if (operation.op == Op::div && std::frexp(k, &exponent) == 0.5 && std::isnormal(1 / k))
            return Operation { Op::mul, 1 / k };
        return withK(leaf);
    };
    if (n.b < 0 || operation.op != n.operation.op) {
        if (opOf(n.a) == Op::variable) {
            steps.push_back({ operation, From::ofVariable });
            return depth + 1;
        }
        const int deepest = layFrom(n.a, depth);
        steps.push_back({ operation });
        return deepest;
    }
    // Two leaves: x and a constant (constant operands were folded), or x twice.
    if (opOf(n.a) == Op::variable && opOf(n.b) == Op::constant) {
        steps.push_back({ withRightK(n.b), From::ofVariable });
        return depth + 1;
    }
    if (opOf(n.a) == Op::constant && opOf(n.b) == Op::variable) {
        steps.push_back({ withK(n.a), From::ofVariableFirst });
        return depth + 1;
    }
    if (isLeaf(n.b)) {
        const int deepest = layFrom(n.a, depth);
        steps.push_back({ withRightK(n.b), opOf(n.b) == Op::constant ? From::constant : From::variable });
        return deepest;
    }
    if (isLeaf(n.a)) {
        const int deepest = layFrom(n.b, depth);
        steps.push_back({ withK(n.a), opOf(n.a) == Op::constant ? From::constantFirst : From::variableFirst });
        return deepest;
    }
    const int left = layFrom(n.a, depth);
    const int right = layFrom(n.b, depth + 1);
    steps.push_back({ operation, From::stack });
    return std::max(left, right);
}

double ExprProgram::run(double x) const
{
    std::array<double, kMaxStack> stack;
    int depth = 0;
    double value = 0; // in hand, and the left operand
    for (const Step &s : steps) {
        double right = 0;
        switch (s.from) {
        case From::none:
            break;
        case From::stack:
            right = value;
            value = stack[size_t(--depth)];
            break;
        case From::constant:
            right = s.operation.k;
            break;
        case From::constantFirst:
            right = value;
            value = s.operation.k;
            break;
        case From::variable:
            right = x;
            break;
        case From::variableFirst:
            right = value;
            value = x;
            break;
        case From::loadConstant:
            stack[size_t(depth++)] = value;
            value = s.operation.k;
            continue;
        case From::loadVariable:
            stack[size_t(depth++)] = value;
            value = x;
            continue;
        case From::ofVariable:
            stack[size_t(depth++)] = value;
            value = x;
            right = s.operation.k;
            break;
        case From::ofVariableFirst:
            stack[size_t(depth++)] = value;
            value = s.operation.k;
            right = x;
            break;
        }
        value = combine(s.operation, value, right);
    }
    return depth == 1 ? value : kNaN;
}

double ParsedExpr::eval(double x) const
{
    return program ? program->run(x) : kNaN;
}

namespace {

class ExprParser {
public:
    // With degrees, trigonometric functions read degrees and their inverses answer in them.
    ExprParser(const std::vector<Tok> &tokens, ExprProgram &program, bool degrees)
        : m_tokens(tokens)
        , m_program(program)
        , m_degrees(degrees)
    {
    }

    int expression()
    {
        if (++m_depth > kMaxDepth)
            return fail();
        int left = term();
        while (!m_failed && (peek(u'+') || peek(u'-'))) {
            const Op op = m_tokens[m_pos++].kind == u'+' ? Op::add : Op::sub;
            left = binary(op, left, term());
        }
        --m_depth;
        return left;
    }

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
            if (++m_depth > kMaxDepth)
                return fail();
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
            ++m_absDepth;
            const int inner = expression();
            --m_absDepth;
            if (m_failed || !peek(u'|'))
                return fail();
            ++m_pos;
            return unary(Op::abs, inner);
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
        if (w == u"x" || w == u"t" || w == u"theta") {
            m_usesX = true;
            m_program.nodes.push_back({ { Op::variable } });
            return last();
        }
        if (w == u"pi")
            return constant(3.141592653589793);
        if (w == u"e")
            return constant(2.718281828459045);
        if (w == u"inf")
            return constant(std::numeric_limits<double>::infinity());
        if (const FnName *f = functionNamed(w))
            return application(f->op);
        return fail();
    }

    int application(Op fn)
    {
        std::optional<double> power;
        if (peek(u'^') && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == u'n') {
            power = m_tokens[m_pos + 1].value;
            m_pos += 2;
        }
        std::optional<double> lnBase;
        if (fn == Op::log && peek(u'n') && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == u'(')
            lnBase = std::log(m_tokens[m_pos++].value);
        int arg;
        if (peek(u'(')) {
            ++m_pos;
            arg = bracketed();
        } else {
            arg = bareArgument();
        }
        if (m_failed)
            return fail();
        if (m_degrees && fn >= Op::sin && fn <= Op::csc)
            arg = binary(Op::mul, arg, constant(kDegree));
        m_program.nodes.push_back({ lnBase ? Operation { Op::logBase, *lnBase } : Operation { fn }, arg });
        int value = fold(last());
        if (m_degrees && fn >= Op::asin && fn <= Op::atan)
            value = binary(Op::div, value, constant(kDegree));
        return power ? binary(Op::pow, value, constant(*power)) : value;
    }

    // "sin 2x" is sin(2x): numbers and plain words multiplied, up to an operator or a name.
    int bareArgument()
    {
        int product = -1;
        while (!m_failed && m_pos < m_tokens.size()) {
            const Tok &t = m_tokens[m_pos];
            if (t.kind != u'n' && (t.kind != u'w' || functionNamed(t.text)))
                break;
            const int atom = power();
            product = product < 0 ? atom : binary(Op::mul, product, atom);
        }
        return product < 0 ? fail() : product;
    }

    [[nodiscard]] bool peek(char16_t kind) const { return m_pos < m_tokens.size() && m_tokens[m_pos].kind == kind; }

    [[nodiscard]] bool startsOperand() const
    {
        return peek(u'n') || peek(u'w') || peek(u'(') || (peek(u'|') && m_absDepth == 0);
    }

    int constant(double k)
    {
        m_program.nodes.push_back({ { Op::constant, k } });
        return last();
    }

    int unary(Op op, int a)
    {
        if (m_failed)
            return fail();
        m_program.nodes.push_back({ { op }, a });
        return fold(last());
    }

    int binary(Op op, int a, int b)
    {
        if (m_failed)
            return fail();
        m_program.nodes.push_back({ { op }, a, b });
        return fold(last());
    }

    // A node whose operands are constants is evaluated now; the value is the same either way.
    int fold(int i)
    {
        const ExprProgram::Node n = m_program.nodes[size_t(i)];
        const auto isConstant
            = [this](int j) { return j < 0 || m_program.nodes[size_t(j)].operation.op == Op::constant; };
        if (!isConstant(n.a) || !isConstant(n.b))
            return i;
        const auto valueOf = [this](int j) { return j < 0 ? 0 : m_program.nodes[size_t(j)].operation.k; };
        const double k = combine(n.operation, valueOf(n.a), valueOf(n.b));
        m_program.nodes.push_back({ { Op::constant, k } });
        return last();
    }

    int last() const { return int(m_program.nodes.size()) - 1; }

    int fail()
    {
        m_failed = true;
        return -1;
    }

    const std::vector<Tok> &m_tokens;
    ExprProgram &m_program;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_absDepth = 0;
    bool m_degrees;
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
    ExprParser parser(*tokens, *program, deg);
    program->root = parser.expression();
    if (!parser.done() || !program->lay())
        return std::nullopt;
    return ParsedExpr { std::move(program), parser.usesX() };
}

double realPow(double base, double exponent)
{
    if (std::isnan(base) || std::isnan(exponent))
        return kNaN;
    if (base >= 0 || std::isinf(exponent) || exponent == std::trunc(exponent))
        return std::pow(base, exponent);
    for (const int q : { 3, 5, 7, 9 }) {
        const double p = std::round(exponent * q);
        if (std::fabs(exponent * q - p) < 1e-9) {
            const double magnitude = std::pow(std::fabs(base), exponent);
            return std::fmod(p, 2) == 0 ? magnitude : -magnitude;
        }
    }
    return kNaN;
}

} // namespace ivra::whiteboard
