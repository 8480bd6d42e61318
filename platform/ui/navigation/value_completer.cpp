/*
 * Keeps waiting coroutines as handles next to an optional value; completing stores the value
 * before scheduling them, and a wait that begins later finds it set and does not suspend.
 */
#include "value_completer.h"

#include <core/resume_later.h>

#include <utility>

namespace ivra::ui {

// Holds a plain pointer: the waiting coroutine's parameter owns the completer, and QCoro may
// copy the awaiter.
struct ValueCompleter::Awaiter {
    ValueCompleter *completer;

    [[nodiscard]] bool await_ready() const noexcept { return completer->isCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) const { completer->m_waiters.push_back(handle); }
    [[nodiscard]] Value await_resume() const { return *completer->m_value; }
};

void ValueCompleter::complete(Value value)
{
    if (m_value)
        return;
    m_value = std::move(value);
    // The member list is emptied before the loop, so no handle stays behind to be resumed twice.
    for (const std::coroutine_handle<> handle : std::exchange(m_waiters, {}))
        resumeLater(handle);
}

QCoro::Task<Value> ValueCompleter::wait(std::shared_ptr<ValueCompleter> completer)
{
    co_return co_await Awaiter { completer.get() };
}

QCoro::Task<Value> ValueCompleter::ready(Value value)
{
    auto completer = create();
    completer->m_value = std::move(value);
    return wait(std::move(completer));
}

} // namespace ivra::ui
