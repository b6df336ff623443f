// A one-shot result that any number of coroutines can await: settled once, each waiter resumed
// once, and never left waiting on a promise that nobody can settle any more.
#pragma once

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Runtime/BrokenPromiseError.h"
#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"

namespace quorla::runtime {

// Settled once with a value (nothing for Promise<void>) or an error. Copies share the promise; when
// the last copy is destroyed unsettled, it fails with BrokenPromiseError. Every awaiter gets its
// own copy of the value, so T must be copyable. Main thread only.
template <class T = void>
class Promise {
    static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>,
                  "every awaiter gets a copy of the value");
    struct Settled {};
    using Stored = std::conditional_t<std::is_void_v<T>, Settled, T>;
    using Outcome = std::variant<Stored, std::exception_ptr>;
    struct State;
    struct Owner;

public:
    class Awaiter;

    Promise() : owner_(std::make_shared<Owner>()) {}

    // Settles with `value` and queues every waiter. False, and nothing changes, when already
    // settled.
    template <class U = T>
    requires(!std::is_void_v<U>) bool resolve(U value) const {
        return settle(*owner_->state, Outcome(std::in_place_index<0>, std::move(value)));
    }

    bool resolve() const requires std::is_void_v<T> {
        return settle(*owner_->state, Outcome(std::in_place_index<0>, Settled{}));
    }

    // Settles with `error`, which every awaiter rethrows. False when already settled.
    bool fail(std::exception_ptr error) const {
        return settle(*owner_->state, Outcome(std::in_place_index<1>, std::move(error)));
    }

    [[nodiscard]] bool isSettled() const { return owner_->state->outcome.has_value(); }

    // Awaits the outcome. With a token, the wait throws CancellationError when the token is
    // cancelled before the promise settles (the promise itself stays as it is); with the default
    // token the awaiter's cancellation is ignored. A promise already settled answers at once.
    [[nodiscard]] Awaiter wait(CancellationToken token = {}) const {
        return Awaiter(owner_->state, std::move(token));
    }

    class Awaiter {
    public:
        // Moved only before it is awaited (the coroutine machinery may move it into the frame).
        Awaiter(Awaiter&&) noexcept = default;
        Awaiter& operator=(Awaiter&&) = delete;

        [[nodiscard]] bool await_ready() const {
            return state_->outcome.has_value() || token_.isCancelled();
        }

        void await_suspend(std::coroutine_handle<> handle) {
            handle_ = handle;
            state_->waiters.push_back(this);
            registration_ = token_.onCancel([this] {
                cancelled_ = true;
                std::erase(state_->waiters, this);
                resumeOnMainThread(handle_);
            });
        }

        T await_resume() {
            registration_.reset();
            if (cancelled_ || !state_->outcome) {
                throw CancellationError();
            }
            const auto& outcome = *state_->outcome;
            if (const auto* error = std::get_if<std::exception_ptr>(&outcome)) {
                std::rethrow_exception(*error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::get<0>(outcome);
            }
        }

    private:
        friend class Promise;

        Awaiter(std::shared_ptr<typename Promise::State> state, CancellationToken token)
            : state_(std::move(state)), token_(std::move(token)) {}

        std::shared_ptr<typename Promise::State> state_;
        CancellationToken token_;
        CancellationRegistration registration_;
        std::coroutine_handle<> handle_;
        bool cancelled_ = false;
    };

private:
    struct State {
        std::optional<Outcome> outcome;
        std::vector<Awaiter*> waiters;
    };

    // Shared by every copy of a Promise; awaiters keep only the State, so its end is the last
    // copy going and nobody left to settle the promise.
    struct Owner {
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (!state->outcome) {
                settle(*state, Outcome(std::in_place_index<1>,
                                       std::make_exception_ptr(BrokenPromiseError())));
            }
        }

        std::shared_ptr<State> state = std::make_shared<State>();
    };

    // Waiters are queued, never resumed here: the settling code (or the frame whose destruction
    // broke the promise) finishes before any of them runs.
    static bool settle(State& state, Outcome outcome) {
        if (state.outcome) {
            return false;
        }
        state.outcome = std::move(outcome);
        for (auto* waiter : std::exchange(state.waiters, {})) {
            waiter->registration_.reset();
            resumeOnMainThread(waiter->handle_);
        }
        return true;
    }

    std::shared_ptr<Owner> owner_;
};

}  // namespace quorla::runtime
