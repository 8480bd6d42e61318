#pragma once

#include <QString>

#include <iosfwd>
#include <optional>

namespace ivra::host {

// Questions and answers on a terminal, one line each. Answers read from a terminal file
// descriptor are not echoed; tests hand in plain streams.
class TerminalPrompt {
public:
    // hiddenFd: the descriptor behind in whose echo is turned off while an answer is read;
    // -1, or one that is no terminal, leaves echo alone.
    TerminalPrompt(std::istream &in, std::ostream &out, int hiddenFd = -1);

    void say(const QString &line);
    // The answer without its line end; none when the input has ended.
    [[nodiscard]] std::optional<QString> askHidden(const QString &question);

private:
    std::istream &m_in;
    std::ostream &m_out;
    int m_hiddenFd;
};

} // namespace ivra::host
