#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace bench {

// The task's result, running the event loop until it is there (results have no default value).
template <typename T> T awaited(QCoro::Task<T> task)
{
    std::optional<T> result;
    QCoro::waitFor([](QCoro::Task<T> inner, std::optional<T> *out) -> QCoro::Task<> {
        out->emplace(co_await std::move(inner));
    }(std::move(task), &result));
    return std::move(*result);
}

} // namespace bench
