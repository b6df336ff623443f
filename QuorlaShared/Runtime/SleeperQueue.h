// The sleeping coroutines of one clock, ordered by deadline; the clock decides when they are due.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "Runtime/Cancellation.h"

namespace quorla::runtime {

// Sleepers with equal deadlines wake in the order they began. A cancelled sleeper leaves at once;
// sleepers still waiting when the queue is destroyed end with CancellationError. Main thread only.
class SleeperQueue {
    using Key = std::pair<double, std::uint64_t>;

public:
    class Awaiter {
    public:
        // Moved only before it is awaited (the coroutine machinery may move it into the frame).
        Awaiter(Awaiter&&) noexcept = default;
        Awaiter& operator=(Awaiter&&) = delete;

        [[nodiscard]] bool await_ready() const { return token_.isCancelled(); }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume();

    private:
        friend class SleeperQueue;
        Awaiter(SleeperQueue& queue, double deadline, CancellationToken token)
            : queue_(&queue), deadline_(deadline), token_(std::move(token)) {}

        void wake(bool due);

        SleeperQueue* queue_;
        double deadline_;
        CancellationToken token_;
        CancellationRegistration registration_;
        std::coroutine_handle<> handle_;
        std::map<Key, Awaiter*>::iterator position_;
        bool due_ = false;
    };

    // `changed` runs whenever the earliest deadline may have changed (a clock re-arms its timer).
    explicit SleeperQueue(std::function<void()> changed = nullptr);
    SleeperQueue(const SleeperQueue&) = delete;
    SleeperQueue& operator=(const SleeperQueue&) = delete;
    ~SleeperQueue();

    // Suspends until wakeDue() is given a reading at or after `deadline`.
    [[nodiscard]] Awaiter wait(double deadline, CancellationToken token) {
        return Awaiter(*this, deadline, std::move(token));
    }

    // Queues every sleeper whose deadline is at or before `now`, earliest first.
    void wakeDue(double now);

    // Queues every sleeper to end with CancellationError, earliest first.
    void cancelAll();

    [[nodiscard]] std::optional<double> earliestDeadline() const;
    [[nodiscard]] std::size_t size() const { return sleepers_.size(); }

private:
    std::function<void()> changed_;
    std::uint64_t nextSequence_ = 0;
    std::map<Key, Awaiter*> sleepers_;
};

}  // namespace quorla::runtime
