// A single-consumer asynchronous sequence: a producer yields values and finishes once, the consumer
// awaits them one by one.
#pragma once

#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/ConcurrentNextError.h"
#include "Runtime/MainQueue.h"

namespace quorla::runtime {

// What a stream keeps while its consumer is not waiting: every value, or only the newest one.
enum class StreamBuffering { unbounded, newestOnly };

// The consumer side, move-only. The stream terminates once, for the first of: the producer
// finishes (buffered values are still delivered), the consumer's next() is cancelled, or the
// consumer is destroyed (buffered values are dropped). Termination runs the producer's handler
// once; later yields are discarded. Main thread only.
template <class T>
class AsyncStream {
    struct State;
    struct Producer;

public:
    class Continuation;
    class NextAwaiter;

    // A new stream and its producer side.
    [[nodiscard]] static std::pair<AsyncStream, Continuation> create(
        StreamBuffering buffering = StreamBuffering::unbounded) {
        auto state = std::make_shared<State>();
        state->buffering = buffering;
        return {AsyncStream(state), Continuation(std::make_shared<Producer>(state))};
    }

    AsyncStream(AsyncStream&&) noexcept = default;
    AsyncStream& operator=(AsyncStream&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    AsyncStream(const AsyncStream&) = delete;
    AsyncStream& operator=(const AsyncStream&) = delete;
    ~AsyncStream() { release(); }

    // Awaits the next value; nothing once the stream has ended and its buffer is empty. When
    // `token` is cancelled first (or already is), the stream terminates and the wait throws
    // CancellationError. One next() at a time: a next() awaited while another is waiting throws
    // ConcurrentNextError at once and leaves the waiting one and the stream as they were.
    [[nodiscard]] NextAwaiter next(CancellationToken token = {}) {
        return NextAwaiter(state_, std::move(token));
    }

    // The producer side. Copies share it; when the last copy is destroyed the stream finishes.
    class Continuation {
    public:
        // Appends `value` (newest-only: replaces what is buffered) or hands it to the waiting
        // consumer. Discarded after termination.
        void yield(T value) const {
            assertOnMainThread("AsyncStream::yield");
            auto& state = *producer_->state;
            if (state.terminated) {
                return;
            }
            if (auto* waiter = std::exchange(state.waiter, nullptr)) {
                waiter->deliver(std::move(value));
                return;
            }
            if (state.buffering == StreamBuffering::newestOnly) {
                state.buffer.clear();
            }
            state.buffer.push_back(std::move(value));
        }

        // Ends the stream after the values already buffered. Idempotent.
        void finish() const {
            assertOnMainThread("AsyncStream::finish");
            terminate(producer_->state, false);
        }

        // Sets the action run once when the stream terminates; at once when it already has.
        void onTermination(std::function<void()> handler) const {
            assertOnMainThread("AsyncStream::onTermination");
            auto& state = *producer_->state;
            if (state.terminated) {
                handler();
                return;
            }
            state.onTermination = std::move(handler);
        }

    private:
        friend class AsyncStream;
        explicit Continuation(std::shared_ptr<Producer> producer)
            : producer_(std::move(producer)) {}

        std::shared_ptr<Producer> producer_;
    };

    class NextAwaiter {
    public:
        // Moved only before it is awaited (the coroutine machinery may move it into the frame).
        NextAwaiter(NextAwaiter&&) noexcept = default;
        NextAwaiter& operator=(NextAwaiter&&) = delete;

        // A waiter already suspended means the buffer is empty and the stream still running, so
        // the refusal is decided before anything else.
        [[nodiscard]] bool await_ready() {
            refused_ = state_->waiter != nullptr;
            return refused_ || token_.isCancelled() || !state_->buffer.empty() ||
                   state_->terminated;
        }

        void await_suspend(std::coroutine_handle<> handle) {
            handle_ = handle;
            state_->waiter = this;
            registration_ = token_.onCancel([this] {
                cancelled_ = true;
                state_->waiter = nullptr;
                resumeOnMainThread(handle_);
                terminate(state_, true);
            });
        }

        std::optional<T> await_resume() {
            registration_.reset();
            if (refused_) {
                throw ConcurrentNextError();
            }
            if (cancelled_) {
                throw CancellationError();
            }
            if (received_) {
                return std::move(received_);
            }
            if (token_.isCancelled()) {
                terminate(state_, true);
                throw CancellationError();
            }
            if (!state_->buffer.empty()) {
                std::optional<T> value(std::move(state_->buffer.front()));
                state_->buffer.pop_front();
                return value;
            }
            return std::nullopt;
        }

    private:
        friend class AsyncStream;

        NextAwaiter(std::shared_ptr<State> state, CancellationToken token)
            : state_(std::move(state)), token_(std::move(token)) {}

        void deliver(T value) {
            received_.emplace(std::move(value));
            wake();
        }

        void wake() {
            registration_.reset();
            resumeOnMainThread(handle_);
        }

        std::shared_ptr<State> state_;
        CancellationToken token_;
        CancellationRegistration registration_;
        std::coroutine_handle<> handle_;
        std::optional<T> received_;
        bool cancelled_ = false;
        bool refused_ = false;
    };

private:
    struct State {
        StreamBuffering buffering = StreamBuffering::unbounded;
        std::deque<T> buffer;
        bool terminated = false;
        std::function<void()> onTermination;
        NextAwaiter* waiter = nullptr;
    };

    // Shared by every copy of a Continuation; its end is the producer letting go.
    struct Producer {
        explicit Producer(std::shared_ptr<State> s) : state(std::move(s)) {}
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        // Not checked: a committing thread's copy of a change callback may be the last one, after
        // its subscriber has let go.
        ~Producer() { terminate(state, false); }

        std::shared_ptr<State> state;
    };

    explicit AsyncStream(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void release() {
        if (state_) {
            terminate(state_, true);
            state_.reset();
        }
    }

    // Ends the stream once: wakes a waiting consumer with the end, then runs the handler.
    static void terminate(const std::shared_ptr<State>& state, bool dropBuffer) {
        if (dropBuffer) {
            state->buffer.clear();
        }
        if (state->terminated) {
            return;
        }
        state->terminated = true;
        if (auto* waiter = std::exchange(state->waiter, nullptr)) {
            waiter->wake();
        }
        if (auto handler = std::exchange(state->onTermination, nullptr)) {
            handler();
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace quorla::runtime
