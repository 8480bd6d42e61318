#pragma once

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

// A finished task: the embedded store does its work at the call, as an eager coroutine would
// up to its first suspension, and hands the outcome over as a task.
template <typename T> QCoro::Task<T> readyTask(T value)
{
    co_return value;
}

} // namespace ivra::firebase
