#pragma once

namespace ivra::ui {

// Keeps the screen from dimming or locking while enabled. Failures never reach the caller:
// without the platform's help the lock is simply not held.
class WakeLock {
public:
    virtual ~WakeLock() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
    [[nodiscard]] virtual bool enabled() const = 0;
};

} // namespace ivra::ui
