/*
 * Keeps the lock as a plain flag plus a call count.
 */
#pragma once

#include "wake_lock.h"

namespace ivra::ui {

class FakeWakeLock final : public WakeLock {
public:
    void enable() override
    {
        m_enabled = true;
        // Not a nesting depth: after two enables and one disable, enabled() is false and the count
        // is 2.
        ++m_enableCount;
    }
    void disable() override { m_enabled = false; }
    [[nodiscard]] bool enabled() const override { return m_enabled; }
    [[nodiscard]] int enableCount() const { return m_enableCount; }

private:
    bool m_enabled = false;
    int m_enableCount = 0;
};

} // namespace ivra::ui
