#include "terminal_prompt.h"

#include <csignal>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace ivra::host {

namespace {

// What a signal handler needs to give the terminal its echo back: Ctrl-C during the question
// must not leave the shell without echo.
int g_restoreFd = -1;
termios g_restoreMode {};

void restoreAndRaise(int signal)
{
    tcsetattr(g_restoreFd, TCSANOW, &g_restoreMode);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kInterruptions[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

// Echo off while it lives, when fd is a terminal.
class EchoOff {
public:
    explicit EchoOff(int fd)
    {
        if (fd < 0 || !isatty(fd) || tcgetattr(fd, &g_restoreMode) != 0)
            return;
        g_restoreFd = fd;
        for (std::size_t i = 0; i < std::size(kInterruptions); ++i)
            m_previous[i] = std::signal(kInterruptions[i], restoreAndRaise);
        termios hidden = g_restoreMode;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        hidden.c_lflag |= ECHONL; // the Enter key still moves to the next line
        m_active = tcsetattr(fd, TCSAFLUSH, &hidden) == 0;
    }
    ~EchoOff()
    {
        if (g_restoreFd < 0)
            return;
        if (m_active)
            tcsetattr(g_restoreFd, TCSAFLUSH, &g_restoreMode);
        for (std::size_t i = 0; i < std::size(kInterruptions); ++i)
            std::signal(kInterruptions[i], m_previous[i]);
        g_restoreFd = -1;
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    bool m_active = false;
    void (*m_previous[std::size(kInterruptions)])(int) = {};
};

} // namespace

TerminalPrompt::TerminalPrompt(std::istream &in, std::ostream &out, int hiddenFd)
    : m_in(in)
    , m_out(out)
    , m_hiddenFd(hiddenFd)
{
}

void TerminalPrompt::say(const QString &line)
{
    m_out << line.toLocal8Bit().constData() << std::endl;
}

std::optional<QString> TerminalPrompt::askHidden(const QString &question)
{
    m_out << question.toLocal8Bit().constData() << std::flush;
    const EchoOff echoOff(m_hiddenFd);
    std::string answer;
    if (!std::getline(m_in, answer))
        return std::nullopt;
    if (!answer.empty() && answer.back() == '\r')
        answer.pop_back();
    return QString::fromLocal8Bit(answer);
}

} // namespace ivra::host
