// A storage driver for the mutation repositories that records every commit it receives and raises
// on demand, so tests see what reached the driver and what a failure turns into. Thread-safe.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/Repository/LocalMutationDrivers.h"

namespace quorla::local_db::testing {

class FakeLocalMutationDriver final : public LocalTaskMutationDriver,
                                      public LocalListMutationDriver,
                                      public LocalCommentMutationDriver {
public:
    // The name of each requirement called, in call order.
    [[nodiscard]] std::vector<std::string> calls() const {
        const std::scoped_lock lock(mutex_);
        return calls_;
    }

    // Every later commit records its call, then runs `action` on the committing thread; what
    // `action` throws, the commit raises.
    void onCommit(std::function<void()> action) {
        const std::scoped_lock lock(mutex_);
        action_ = std::move(action);
    }

    void commitOptimisticTaskDeletion(const CommitOptimisticTaskDeletionInput&) override {
        record("commitOptimisticTaskDeletion");
    }
    void commitOptimisticTaskMutation(const CommitOptimisticTaskMutationInput&) override {
        record("commitOptimisticTaskMutation");
    }
    void commitOptimisticListDeletion(const sync::QueuedListOutboxEntry&) override {
        record("commitOptimisticListDeletion");
    }
    void commitOptimisticListDeletionAndTaskMove(
        const CommitOptimisticListDeletionAndTaskMoveInput&) override {
        record("commitOptimisticListDeletionAndTaskMove");
    }
    void commitOptimisticListMutation(const CommitOptimisticListMutationInput&) override {
        record("commitOptimisticListMutation");
    }
    void commitOptimisticCommentMutation(const CommitOptimisticCommentMutationInput&) override {
        record("commitOptimisticCommentMutation");
    }

private:
    void record(const char* requirement) {
        std::function<void()> action;
        {
            const std::scoped_lock lock(mutex_);
            calls_.emplace_back(requirement);
            action = action_;
        }
        if (action) {
            action();
        }
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::function<void()> action_;
};

}  // namespace quorla::local_db::testing
