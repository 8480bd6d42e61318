#pragma once

#include "wake_lock.h"

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace ivra::ui {

// Holds an idle inhibitor through systemd-inhibit while enabled. The inhibitor runs `cat` on
// our stdin, so it ends with this process even after a crash. Without the tool the lock is a
// no-op that still reports what was asked.
class DesktopWakeLock final : public WakeLock {
public:
    DesktopWakeLock();
    // The inhibitor command; an empty program means none is available.
    DesktopWakeLock(QString program, QStringList arguments);
    ~DesktopWakeLock() override;

    void enable() override;
    void disable() override;
    [[nodiscard]] bool enabled() const override { return m_enabled; }
    // Whether an inhibitor process is running right now.
    [[nodiscard]] bool inhibiting() const;

private:
    QString m_program;
    QStringList m_arguments;
    std::unique_ptr<QProcess> m_process;
    bool m_enabled = false;
};

} // namespace ivra::ui
