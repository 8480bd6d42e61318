#pragma once

#include "wake_lock.h"

namespace ivra::ui {

// The lock held for as long as this lives: a page keeps one while its long task runs, so every
// way out of the page lets the screen sleep again.
class WakeLockHold {
public:
    explicit WakeLockHold(WakeLock &lock)
        : m_lock(lock)
    {
        m_lock.enable();
    }
    ~WakeLockHold() { m_lock.disable(); }
    WakeLockHold(const WakeLockHold &) = delete;
    WakeLockHold &operator=(const WakeLockHold &) = delete;

private:
    WakeLock &m_lock;
};

} // namespace ivra::ui
