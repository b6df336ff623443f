// The one queue through which every suspended coroutine of the runtime is resumed.
//
// A wake-up (a cancel, a promise settled, a value yielded, a sleep due, blocking work done) never
// runs the woken coroutine inside the code that woke it: the coroutine is queued and resumed later
// from the main thread's event loop, in the order the wake-ups happened. This keeps a single loop
// re-entrant only at awaits, as actors are.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>

namespace quorla::runtime {

// Queues `handle` to be resumed on the main thread after everything queued before it. Safe to call
// from any thread; a QCoreApplication must exist (without one it aborts, naming itself). Once the
// application's destruction has begun (it waits for the pool's work), the handle is kept and
// never resumed: the process is ending.
void resumeOnMainThread(std::coroutine_handle<> handle);

// Runs `action` at once when called on the main thread, else posts it to the main thread's loop.
// Safe to call from any thread; a QCoreApplication must exist (without one it aborts, naming
// itself). Once the application's destruction has begun, `action` is kept and never run.
void runOnMainThread(std::function<void()> action);

namespace detail {
void abortOffTheMainThread(const char* caller);
}

// In a build with assertions, stops the process, naming `caller`, when called on another thread
// than a running application's: what belongs to the main thread alone, raced from another, breaks
// silently and far from its cause.
inline void assertOnMainThread([[maybe_unused]] const char* caller) {
#ifndef NDEBUG
    detail::abortOffTheMainThread(caller);
#endif
}

// How many queued resumptions have not run yet (any thread may have queued them); those a thread
// is queueing count once the main thread's wake-up for them has been posted.
[[nodiscard]] std::size_t pendingResumptions();

// Awaitable that always suspends and queues the awaiting coroutine again: the code after it runs on
// a later turn of the loop, after work that is already queued.
struct YieldToLoop {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { resumeOnMainThread(handle); }
    void await_resume() const noexcept {}
};

[[nodiscard]] inline YieldToLoop yieldToLoop() {
    return {};
}

}  // namespace quorla::runtime
