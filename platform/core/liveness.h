#pragma once

#include <memory>

namespace ivra {

// For owners that are not QObjects: a coroutine keeps a Watcher and checks alive() after
// each co_await; the owner's Liveness dies with it. QObjects use QPointer instead.
class Liveness {
public:
    class Watcher {
    public:
        [[nodiscard]] bool alive() const { return !m_token.expired(); }
        explicit operator bool() const { return alive(); }

    private:
        friend class Liveness;
        explicit Watcher(std::weak_ptr<int> token)
            : m_token(std::move(token))
        {
        }
        std::weak_ptr<int> m_token;
    };

    Liveness() = default;
    Liveness(const Liveness &)
        : Liveness()
    {
    } // a copy is a different owner
    // Assigned, it stays this owner: nothing to do, for another or for itself.
    Liveness &operator=(const Liveness &) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

    [[nodiscard]] Watcher watch() const { return Watcher(m_token); }

private:
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

} // namespace ivra
