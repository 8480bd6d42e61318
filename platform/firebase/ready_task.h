#pragma once

#include <qcoro/qcorotask.h>

namespace ivra::firebase {

// A task already holding its result: the embedded backend answers at once where the cloud one
// would wait, and the API stays asynchronous for both.
template <typename T> QCoro::Task<T> readyTask(T value)
{
    co_return value;
}

} // namespace ivra::firebase
