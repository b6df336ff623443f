#include "Runtime/Cancellation.h"

#include <exception>
#include <utility>

#include "Runtime/CancellationError.h"

namespace quorla::runtime {

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state,
                                                   std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.state_.reset();
}

CancellationRegistration& CancellationRegistration::operator=(
    CancellationRegistration&& other) noexcept {
    if (this != &other) {
        reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.state_.reset();
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() {
    reset();
}

void CancellationRegistration::reset() {
    if (auto state = state_.lock()) {
        state->actions.erase(id_);
    }
    state_.reset();
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state)
    : state_(std::move(state)) {}

bool CancellationToken::isCancelled() const {
    return state_ && state_->cancelled;
}

void CancellationToken::throwIfCancelled() const {
    if (isCancelled()) {
        throw CancellationError();
    }
}

CancellationRegistration CancellationToken::onCancel(std::function<void()> action) const {
    if (!state_) {
        return {};
    }
    if (state_->cancelled) {
        action();
        return {};
    }
    const auto id = ++state_->nextId;
    state_->actions.emplace(id, std::move(action));
    return CancellationRegistration(state_, id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationToken CancellationSource::token() const {
    return CancellationToken(state_);
}

bool CancellationSource::isCancelled() const {
    return state_->cancelled;
}

void CancellationSource::cancel() const {
    // An action may destroy this source (a handler dropping the task that owns it): keep the state.
    const auto state = state_;
    if (state->cancelled) {
        return;
    }
    state->cancelled = true;
    // One at a time from the live map, so an action that withdraws a later registration is obeyed.
    // A throwing action must not leave the later waiters asleep for ever: all run, then the first
    // error goes to the caller.
    std::exception_ptr firstError;
    while (!state->actions.empty()) {
        auto action = std::move(state->actions.begin()->second);
        state->actions.erase(state->actions.begin());
        try {
            action();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

}  // namespace quorla::runtime
