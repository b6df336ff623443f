/*
 * Passes one lock between coroutines: an awaiter takes it at once when free, or queues a pointer
 * to itself and suspends. Either a guard's release or a cancellation then removes it from the
 * queue and resumes it, and granted_ tells await_resume which one happened. Guards and awaiters
 * share ownership of the state, so it can outlive the mutex.
 */
#include "Runtime/AsyncMutex.h"

#include <algorithm>
#include <utility>

#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"

namespace quorla::runtime {

AsyncMutex::Guard::Guard(Guard&& other) noexcept : state_(std::move(other.state_)) {}

AsyncMutex::Guard& AsyncMutex::Guard::operator=(Guard&& other) noexcept {
    if (this != &other) {
        // Without this, overwriting state_ would drop a held lock unreleased and leave its waiters
        // suspended.
        unlock();
        state_ = std::move(other.state_);
    }
    return *this;
}

AsyncMutex::Guard::~Guard() {
    unlock();
}

void AsyncMutex::Guard::unlock() {
    if (state_) {
        release(*state_);
        state_.reset();
    }
}

AsyncMutex::LockAwaiter::LockAwaiter(std::shared_ptr<State> state, CancellationToken token)
    : state_(std::move(state)), token_(std::move(token)) {}

bool AsyncMutex::LockAwaiter::await_ready() {
    // Cancellation wins even over a free lock: granted_ stays false, so await_resume throws
    // without suspending.
    if (token_.isCancelled()) {
        return true;
    }
    if (!state_->locked && state_->waiters.empty()) {
        state_->locked = true;
        granted_ = true;
        return true;
    }
    return false;
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    state_->waiters.push_back(this);
    registration_ = token_.onCancel([this] {
        std::erase(state_->waiters, this);
        resumeOnMainThread(handle_);
    });
}

AsyncMutex::Guard AsyncMutex::LockAwaiter::await_resume() {
    registration_.reset();
    if (!granted_) {
        throw CancellationError();
    }
    return Guard(state_);
}

AsyncMutex::AsyncMutex() : state_(std::make_shared<State>()) {}

AsyncMutex::LockAwaiter AsyncMutex::lock(CancellationToken token) {
    return LockAwaiter(state_, std::move(token));
}

bool AsyncMutex::isLocked() const {
    return state_->locked;
}

void AsyncMutex::release(State& state) {
    if (state.waiters.empty()) {
        state.locked = false;
        return;
    }
    // The lock passes to the oldest waiter without being free in between, so no newcomer jumps in.
    auto* next = state.waiters.front();
    state.waiters.pop_front();
    next->granted_ = true;
    // Once granted, a later cancel must not resume the same handle a second time.
    next->registration_.reset();
    resumeOnMainThread(next->handle_);
}

}  // namespace quorla::runtime
