#pragma once

#include <core/clock.h>
#include <core/error.h>
#include <core/resume_later.h>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::lectures {

// A one-shot event that coroutines wait for, with or without a time limit on the app clock, so
// waits run in virtual time under a fake clock. Waiters resume from the event loop.
class Completion final {
public:
    [[nodiscard]] static std::shared_ptr<Completion> create() { return std::make_shared<Completion>(); }

    void complete();
    [[nodiscard]] bool isCompleted() const { return m_completed; }

    // True when it completed, false when limitMs (negative: none) passed first or the owner (if
    // any) was destroyed.
    [[nodiscard]] static QCoro::Task<bool> wait(
        std::shared_ptr<Completion> completion, int limitMs = -1, const QObject *owner = nullptr);

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        std::unique_ptr<Timer> limit;
        bool resumed = false;
        bool completed = false;
    };
    struct Awaiter;
    static void resume(const std::shared_ptr<Waiter> &waiter, bool completed);

    bool m_completed = false;
    std::vector<std::shared_ptr<Waiter>> m_waiters;
};

// The task's result, or "deadline-exceeded" when it takes longer than limitMs or the owner (if
// any) goes first; the task then runs on to its end unobserved.
template <typename T>
QCoro::Task<Result<T>> withTimeLimit(QCoro::Task<Result<T>> task, int limitMs, const QObject *owner = nullptr)
{
    struct Shared {
        std::shared_ptr<Completion> done = Completion::create();
        std::optional<Result<T>> result;
    };
    auto shared = std::make_shared<Shared>();
    auto run = [](QCoro::Task<Result<T>> inner, std::shared_ptr<Shared> into) -> QCoro::Task<> {
        into->result.emplace(co_await std::move(inner));
        into->done->complete();
    };
    run(std::move(task), shared);
    // Named and moved in: GCC 12 destroys the temporaries of a co_await expression twice.
    std::shared_ptr<Completion> done = shared->done;
    if (!co_await Completion::wait(std::move(done), limitMs, owner))
        co_return Error { codes::kDeadlineExceeded, QStringLiteral("No answer within %1 s").arg(limitMs / 1000), {} };
    co_return std::move(*shared->result);
}

} // namespace ivra::lectures
