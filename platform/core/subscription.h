/*
 * Ties a cancel function to an object's lifetime and runs it at most once. An empty m_cancel means
 * inactive: default-built, moved from or already cancelled.
 */
#pragma once

#include <functional>
#include <utility>

namespace ivra {

// Owns one listener registration; cancelling (or destroying) it stops the events at once.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    Subscription(Subscription &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        // Emptied before the call, so a nested cancel() finds nothing to run.
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }
    [[nodiscard]] bool isActive() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

} // namespace ivra
