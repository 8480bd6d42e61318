/*
 * Keeps the screen on by running a child process that holds the idle inhibitor. enable() starts
 * it, disable() closes its input so that it ends, and the destructor goes through disable(). The
 * requested state and the process are kept apart, so enabled() can be true while nothing is
 * running.
 */
#include "desktop_wake_lock.h"

#include <QProcess>
#include <QStandardPaths>
#include <ui/ui_log.h>

namespace ivra::ui {

// findExecutable returns an empty path when the tool is not found, and enable() then only records
// the request.
DesktopWakeLock::DesktopWakeLock()
    : DesktopWakeLock(QStandardPaths::findExecutable(QStringLiteral("systemd-inhibit")),
        { QStringLiteral("--what=idle"), QStringLiteral("--who=IvraAI"), QStringLiteral("--why=Keeping the screen on"),
            QStringLiteral("--mode=block"), QStringLiteral("cat") })
{
}

DesktopWakeLock::DesktopWakeLock(QString program, QStringList arguments)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

DesktopWakeLock::~DesktopWakeLock()
{
    disable();
}

void DesktopWakeLock::enable()
{
    m_enabled = true;
    // A repeated enable() keeps the running process, while one that has exited is replaced.
    if (m_program.isEmpty() || inhibiting())
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The write channel has to stay open while the lock is held, since closing it is what ends the
    // child.
    m_process->start(m_program, m_arguments, QIODevice::ReadWrite);
    if (!m_process->waitForStarted()) {
        log(lcUi(), QStringLiteral("WakeLock: inhibitor unavailable"));
        // Dropping the failed process lets a later enable() try again.
        m_process.reset();
    }
}

void DesktopWakeLock::disable()
{
    m_enabled = false;
    if (!m_process)
        return;
    m_process->closeWriteChannel(); // the inhibitor's cat sees end of input and exits
    // Blocks the caller for at most one second before the child is killed.
    if (!m_process->waitForFinished(1000))
        m_process->kill();
    m_process.reset();
}

bool DesktopWakeLock::inhibiting() const
{
    // A child that exited by itself leaves m_process set, so the pointer alone does not prove that
    // it runs.
    return m_process && m_process->state() != QProcess::NotRunning;
}

} // namespace ivra::ui
