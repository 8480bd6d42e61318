#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace ivra::kit::mathtext {

using LetterMap = QHash<char32_t, char32_t>;

enum class NodeKind { Text, Group, Seq, TextMode, Fn, Nl, Amp, Sup, Sub, Frac, Binom, Sqrt, Accent, Map, Not, Env };

// One node of a parsed math span. Fields a kind does not use keep their defaults.
struct Node {
    NodeKind kind = NodeKind::Text;
    QString text; // "text" and "fn"
    bool raw = false; // a single character typed in the formula
    std::vector<Node> children; // "group", "seq", "env"
    std::unique_ptr<Node> child; // "sup", "sub", "textmode", "accent", "map", "not"
    std::unique_ptr<Node> first; // numerator, top, root index (may be null)
    std::unique_ptr<Node> second; // denominator, bottom, radicand
    QChar mark; // combining mark of an accent
    bool line = false; // accent drawn on every character
    const LetterMap *map = nullptr;
    QString environment;
};

[[nodiscard]] inline Node textNode(QString text, bool raw = false)
{
    Node n;
    n.text = std::move(text);
    n.raw = raw;
    return n;
}

[[nodiscard]] inline Node listNode(NodeKind kind, std::vector<Node> children = {})
{
    Node n;
    n.kind = kind;
    n.children = std::move(children);
    return n;
}

[[nodiscard]] inline Node wrapNode(NodeKind kind, Node child)
{
    Node n;
    n.kind = kind;
    n.child = std::make_unique<Node>(std::move(child));
    return n;
}

} // namespace ivra::kit::mathtext
