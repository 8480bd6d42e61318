#pragma once

#include "ui_kit/math/node.h"
#include "ui_kit/math/tokenizer.h"

#include <optional>
#include <vector>

namespace ivra::kit::mathtext {

// Recursive-descent parser over the tokens of one math span. Never fails on unbalanced input;
// it only gives up (failed()) when the nesting is deeper than any real formula, so untrusted
// text cannot exhaust the stack.
class Parser {
public:
    explicit Parser(std::vector<Tok> tokens);

    // Parses the whole span: a top-level "}" without its "{" is skipped and parsing goes on.
    [[nodiscard]] std::vector<Node> parseAll();
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    [[nodiscard]] std::vector<Node> seq(bool inEnvironment);
    [[nodiscard]] Node atom();
    [[nodiscard]] Node group();
    void skipSpaces();
    Node arg();
    QString rawArg();
    [[nodiscard]] std::optional<Node> optArg();
    [[nodiscard]] Node scriptArg();
    [[nodiscard]] Node command(const Tok &token);
    [[nodiscard]] Node environment();
    [[nodiscard]] Node greekLike(const QString &name);
    [[nodiscard]] Node symbol(const QString &name, size_t commandAt);
    [[nodiscard]] Node layout(const QString &name);

    [[nodiscard]] bool atEnd() const { return m_pos >= m_tokens.size(); }
    [[nodiscard]] const Tok *peek(size_t ahead = 0) const;
    [[nodiscard]] bool peekIs(TokKind kind) const;
    [[nodiscard]] bool peekIsCh(QStringView text) const;

    std::vector<Tok> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace ivra::kit::mathtext
