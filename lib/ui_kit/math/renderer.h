#pragma once

#include "ui_kit/math/node.h"

#include <QString>

#include <vector>

namespace ivra::kit::mathtext {

// A piece of rendered text; a marked piece is a subscript without a Unicode form.
struct Seg {
    QString text;
    bool marked = false;
};
using Segs = std::vector<Seg>;

inline constexpr QChar kMarkStart(0xE000);
inline constexpr QChar kMarkEnd(0xE001);

// Marked pieces between U+E000 and U+E001.
[[nodiscard]] QString flat(const Segs &segs);
// Marked pieces as they are, without markers.
[[nodiscard]] QString plainOf(const Segs &segs);

// Turns parsed nodes into readable text. Rendering is pure: a node always gives the same
// segments for the same successor, which lets a sequence render every node once.
class Renderer {
public:
    // maxLength bounds the text a single node may produce; beyond it the renderer gives up
    // (failed()) instead of letting nested over-lines double the text again and again.
    explicit Renderer(qsizetype maxLength);

    [[nodiscard]] Segs seq(const std::vector<Node> &nodes);
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    struct Fraction {
        QString text;
        bool vulgar = false;
    };

    [[nodiscard]] Segs seqOf(const std::vector<const Node *> &nodes);
    [[nodiscard]] Segs render(const Node &node);
    [[nodiscard]] Segs render(const std::unique_ptr<Node> &node);
    [[nodiscard]] Segs text(const Node &node) const;
    [[nodiscard]] Segs textMode(const Node &node);
    [[nodiscard]] QString superscript(const Node &node);
    [[nodiscard]] Segs subscript(const Node &node);
    [[nodiscard]] Fraction fraction(const Node &node);
    [[nodiscard]] static QString placeFraction(const Fraction &f, QChar next);
    [[nodiscard]] QString binom(const Node &node);
    [[nodiscard]] QString root(const Node &node);
    [[nodiscard]] Segs accent(const Node &node);
    [[nodiscard]] QString mapped(const Node &node);
    [[nodiscard]] Segs negated(const Node &node);
    [[nodiscard]] QString environment(const Node &node);

    qsizetype m_maxLength;
    bool m_textMode = false;
    bool m_failed = false;
};

} // namespace ivra::kit::mathtext
