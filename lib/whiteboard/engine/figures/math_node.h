#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ivra::whiteboard {

// One token of a formula: a command (name without its backslash), one character (a surrogate
// pair is one), white space, or a structural character.
struct MTok {
    enum class Kind { cmd, ch, sp, open, close, sup, sub, amp };
    Kind kind;
    QString text;
};

// The spacing class of a formula item; a "sym" carries one of the first six.
enum class MClass { ord, bin, rel, punct, open, close, fn, space };

struct MNode;
using MNodePtr = std::shared_ptr<const MNode>;

// One node of a formula tree. Subtrees are shared and never changed once built.
struct MNode {
    enum class Kind { row, sym, fn, text, space, arrow, script, frac, sqrt, delim, matrix, accent, op };

    explicit MNode(Kind kind)
        : kind(kind)
    {
    }

    Kind kind;
    std::vector<MNodePtr> children;
    QString text;
    MClass cls = MClass::ord;
    MNodePtr base;
    MNodePtr sup;
    MNodePtr sub;
    MNodePtr num;
    MNodePtr den;
    MNodePtr body;
    std::optional<QString> index;
    QString left = QStringLiteral(".");
    QString right = QStringLiteral(".");
    QString accent;
    int arrow = 0; // 1 →, 2 ⇒, -1 ←, 3 ↔, 4 ⇔
    std::vector<std::vector<MNodePtr>> rows;
    QString env;
    QString op; // int, sum, prod or lim
    double space = 0; // em

    [[nodiscard]] static std::shared_ptr<MNode> row(std::vector<MNodePtr> children = {});
    [[nodiscard]] static std::shared_ptr<MNode> sym(const QString &text, MClass cls);
    [[nodiscard]] static std::shared_ptr<MNode> opNamed(const QString &name);
    [[nodiscard]] static std::shared_ptr<MNode> word(Kind kind, const QString &text);
};

// The formula (wrapped or not in $…$, $$…$$, \(…\) or \[…\]) as a row; never fails.
[[nodiscard]] MNodePtr fgMathParse(const QString &text);
[[nodiscard]] QString fgMathUnwrap(const QString &text);
// At most 600 tokens; the rest of the text is ignored.
[[nodiscard]] std::vector<MTok> fgMathTokens(const QString &text);

} // namespace ivra::whiteboard
