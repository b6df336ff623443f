// A mutual exclusion lock for coroutines: waiting suspends the coroutine, never the thread.
#pragma once

#include <coroutine>
#include <deque>
#include <memory>

#include "Runtime/Cancellation.h"

namespace quorla::runtime {

// Granted in the order lock() was awaited: unlocking hands the lock straight to the oldest waiter.
// Main thread only.
class AsyncMutex {
    struct State;

public:
    // Holds the lock until destroyed or unlock() is called. Move-only.
    class Guard {
    public:
        Guard() = default;
        Guard(Guard&& other) noexcept;
        Guard& operator=(Guard&& other) noexcept;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard();

        void unlock();

    private:
        friend class AsyncMutex;
        friend class LockAwaiter;
        explicit Guard(std::shared_ptr<State> state) : state_(std::move(state)) {}

        std::shared_ptr<State> state_;
    };

    class LockAwaiter {
    public:
        // Moved only before it is awaited (the coroutine machinery may move it into the frame).
        LockAwaiter(LockAwaiter&&) noexcept = default;
        LockAwaiter& operator=(LockAwaiter&&) = delete;

        [[nodiscard]] bool await_ready();
        void await_suspend(std::coroutine_handle<> handle);
        Guard await_resume();

    private:
        friend class AsyncMutex;
        LockAwaiter(std::shared_ptr<State> state, CancellationToken token);

        std::shared_ptr<State> state_;
        CancellationToken token_;
        CancellationRegistration registration_;
        std::coroutine_handle<> handle_;
        bool granted_ = false;
    };

    AsyncMutex();
    AsyncMutex(const AsyncMutex&) = delete;
    AsyncMutex& operator=(const AsyncMutex&) = delete;

    // Awaits the lock. When `token` is cancelled before the lock is granted (or already is), the
    // waiter leaves the queue and the wait throws CancellationError.
    [[nodiscard]] LockAwaiter lock(CancellationToken token = {});

    [[nodiscard]] bool isLocked() const;

private:
    struct State {
        bool locked = false;
        std::deque<LockAwaiter*> waiters;
    };

    static void release(State& state);

    std::shared_ptr<State> state_;
};

}  // namespace quorla::runtime
