/*
 * Lets coroutines wait for an event that happens once. wait() suspends in an Awaiter, which
 * registers a Waiter; after that complete(), the time limit or the owner's destruction goes
 * through resume(), and the first of them decides the answer.
 */
#include "completion.h"

#include <QPointer>

namespace ivra::lectures {

struct Completion::Awaiter {
    std::shared_ptr<Completion> completion;
    int limitMs;
    QPointer<const QObject> owner;
    // The owner pointer turns null when the object dies, so this remembers that there was one.
    bool owned = false;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();

    bool await_ready() const noexcept { return completion->m_completed || limitMs == 0 || (owned && !owner); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        waiter->handle = handle;
        // Weak, because the waiter owns the timer whose connection holds this callback; a shared
        // pointer would keep both alive in a circle.
        std::weak_ptr<Waiter> weak = waiter;
        const auto giveUp = [weak] {
            if (auto alive = weak.lock())
                resume(alive, false);
        };
        if (limitMs > 0 || owner) {
            // Also made when there is an owner but no limit: the timer, then not started, is the
            // context of the owner's connection, which ends with it.
            waiter->limit = std::make_unique<Timer>();
            waiter->limit->setSingleShot(true);
            QObject::connect(waiter->limit.get(), &Timer::timeout, waiter->limit.get(), giveUp);
            // Direct: resume() only hands the waiter to the event loop.
            if (owner)
                QObject::connect(owner.data(), &QObject::destroyed, waiter->limit.get(), giveUp);
        }
        if (limitMs > 0)
            waiter->limit->start(limitMs);
        completion->m_waiters.push_back(waiter);
    }
    // Without a suspension no handle was stored, and the event's own state is the answer.
    bool await_resume() const noexcept { return waiter->handle ? waiter->completed : completion->m_completed; }
};

void Completion::complete()
{
    if (std::exchange(m_completed, true))
        return;
    for (const auto &waiter : std::exchange(m_waiters, {}))
        resume(waiter, true);
}

void Completion::resume(const std::shared_ptr<Waiter> &waiter, bool completed)
{
    // The limit and the completion can both arrive before the coroutine runs again; resuming its
    // handle twice would be undefined behaviour.
    if (std::exchange(waiter->resumed, true))
        return;
    waiter->completed = completed;
    if (waiter->limit)
        waiter->limit->stop();
    resumeLater(waiter->handle);
}

QCoro::Task<bool> Completion::wait(std::shared_ptr<Completion> completion, int limitMs, const QObject *owner)
{
    // Named: GCC 12 destroys the temporaries of a co_await expression twice.
    Awaiter awaiter { std::move(completion), limitMs, owner, owner != nullptr };
    co_return co_await awaiter;
}

} // namespace ivra::lectures
