#pragma once

#include <coroutine>

namespace ivra {

// Resumes a waiting coroutine from the event loop, never inside the caller, so the code that
// completes a result (a pop, a stream event) runs to its end first.
void resumeLater(std::coroutine_handle<> handle);

// co_await NextEventLoopTurn {}: continues from the event loop, letting listeners attach and
// events flow first.
struct NextEventLoopTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { resumeLater(handle); }
    void await_resume() const noexcept { }
};

// Resumes now, in order, every coroutine that resumeLater() still holds, including those that
// the resumed ones hand over in turn. For when the event loop will not run again: a waiter that
// is never resumed keeps its frame, and the frames of the tasks awaiting it, for good.
void resumeWaitingNow();

// How many coroutines wait for their turn in the event loop.
[[nodiscard]] int waitingToResume();

} // namespace ivra
