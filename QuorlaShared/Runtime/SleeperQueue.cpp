/*
 * Keeps suspended coroutines in a map keyed by deadline and start number, and hands each back to
 * the main loop once, either because its deadline came or because it was cancelled. Both endings
 * go through wake(), and await_resume() turns the second into an exception.
 */
#include "Runtime/SleeperQueue.h"

#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"

namespace quorla::runtime {

void SleeperQueue::Awaiter::await_suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    position_ = queue_->sleepers_.emplace(Key{deadline_, ++queue_->nextSequence_}, this).first;
    // Comes after the map insertion because wake() erases through position_.
    registration_ = token_.onCancel([this] { wake(false); });
    if (queue_->changed_) {
        queue_->changed_();
    }
}

void SleeperQueue::Awaiter::await_resume() {
    registration_.reset();
    if (!due_) {
        throw CancellationError();
    }
}

void SleeperQueue::Awaiter::wake(bool due) {
    // Clearing queue_ first makes a second wake a no-op, so the entry is erased and the coroutine
    // resumed just once.
    auto* queue = std::exchange(queue_, nullptr);
    if (queue == nullptr) {
        return;
    }
    due_ = due;
    queue->sleepers_.erase(position_);
    registration_.reset();
    resumeOnMainThread(handle_);
    if (!due && queue->changed_) {
        queue->changed_();
    }
}

SleeperQueue::SleeperQueue(std::function<void()> changed) : changed_(std::move(changed)) {}

SleeperQueue::~SleeperQueue() {
    // Cancelling must not call back into an owner that is already being destroyed.
    changed_ = nullptr;
    cancelAll();
}

void SleeperQueue::cancelAll() {
    while (!sleepers_.empty()) {
        sleepers_.begin()->second->wake(false);
    }
}

void SleeperQueue::wakeDue(double now) {
    while (!sleepers_.empty() && sleepers_.begin()->first.first <= now) {
        sleepers_.begin()->second->wake(true);
    }
}

std::optional<double> SleeperQueue::earliestDeadline() const {
    if (sleepers_.empty()) {
        return std::nullopt;
    }
    return sleepers_.begin()->first.first;
}

}  // namespace quorla::runtime
