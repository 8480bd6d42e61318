#pragma once

#include <core/value.h>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::ui {

// A one-shot result that any number of coroutines can wait for (a route's popped value, a
// coach mark's outcome). Waiters resume from the event loop, never inside complete(), so the
// code that completes (a pop) runs to its end first, as with a future completing.
class ValueCompleter final {
public:
    [[nodiscard]] static std::shared_ptr<ValueCompleter> create() { return std::make_shared<ValueCompleter>(); }

    // The first value wins; later calls are ignored.
    void complete(Value value);
    [[nodiscard]] bool isCompleted() const { return m_value.has_value(); }

    // Shared ownership keeps the result readable after its producer is gone.
    [[nodiscard]] static QCoro::Task<Value> wait(std::shared_ptr<ValueCompleter> completer);
    // A task that already holds value, for calls that have nothing to wait for.
    [[nodiscard]] static QCoro::Task<Value> ready(Value value);

private:
    struct Awaiter;
    std::optional<Value> m_value;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace ivra::ui
