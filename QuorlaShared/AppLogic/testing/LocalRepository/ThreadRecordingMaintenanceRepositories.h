// The driver's synchronous maintenance repositories for tests: each call records the thread it ran
// on, and the repair query's change callback is the test's to fire from any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <QThread>

#include "LocalDBModel/Queries/LocalMaintenanceRepositories.h"

namespace quorla::app_logic::testing {

// `candidates` answers every read; `failing` makes both calls throw. Thread-safe.
class ThreadRecordingPurgeRepository final : public local_db::LocalCompletedTaskPurgeRepository {
public:
    std::vector<local_db::LocalCompletedTaskPurgeCandidate> candidates;
    std::vector<domain::AttachmentId> attachments;
    bool failing = false;

    std::vector<local_db::LocalCompletedTaskPurgeCandidate> readCompletedTaskPurgeCandidates(
        const domain::WorkspaceId& /*workspaceId*/) override {
        record();
        return candidates;
    }
    std::vector<domain::AttachmentId> applyCompletedTaskPurge(
        const domain::WorkspaceId& /*workspaceId*/,
        const std::vector<domain::TaskId>& removedTaskIds) override {
        // Must come before the lock below: `record` takes the same mutex, which isn't recursive.
        // When it throws, the identifiers of the previous purge stay in place.
        record();
        const std::lock_guard lock(mutex_);
        // Replaces rather than appends: purging {a, b} and then {c} leaves {c}.
        appliedTaskIds_ = removedTaskIds;
        return attachments;
    }

    // One entry per call, reads and purges together and repeats kept, so a read and a purge on one
    // worker give the same pointer twice. The pointers aren't owned; use them for comparing
    // threads.
    [[nodiscard]] std::vector<QThread*> threads() const {
        const std::lock_guard lock(mutex_);
        return threads_;
    }
    [[nodiscard]] std::vector<domain::TaskId> appliedTaskIds() const {
        const std::lock_guard lock(mutex_);
        return appliedTaskIds_;
    }

private:
    void record() {
        {
            const std::lock_guard lock(mutex_);
            threads_.push_back(QThread::currentThread());
        }
        // Thrown after the thread is stored, so a failing call still shows in `threads()`.
        if (failing) {
            throw std::runtime_error("database failure");
        }
    }

    mutable std::mutex mutex_;
    std::vector<QThread*> threads_;
    std::vector<domain::TaskId> appliedTaskIds_;
};

// Answers `state` on every read; `change()` calls the registered callbacks on the calling thread,
// as the driver does on the committing one.
class ThreadRecordingRepairRepository final : public local_db::LocalRecurrenceRepairRepository {
public:
    local_db::LocalRecurrenceRepairState state;

    local_db::ReactiveQuery<local_db::LocalRecurrenceRepairState,
                            local_db::LocalRepositoryReadError>
    observeRecurrenceRepairState(const domain::WorkspaceId& /*workspaceId*/) override {
        // Asking for the query records nothing; a thread is noted only when the reader runs. Both
        // lambdas hold `this`, so the repository must outlive the query.
        return {.reader =
                    [this] {
                        const std::lock_guard lock(mutex_);
                        readThreads_.push_back(QThread::currentThread());
                        return std::expected<local_db::LocalRecurrenceRepairState,
                                             local_db::LocalRepositoryReadError>(state);
                    },
                .subscriber =
                    [this](std::function<void()> onChange) {
                        const std::lock_guard lock(mutex_);
                        // Callbacks are never removed, so `change()` still calls one whose
                        // subscription has ended.
                        callbacks_.push_back(std::move(onChange));
                        return local_db::ReactiveQuerySubscription([] {});
                    }};
    }

    void change() {
        std::vector<std::function<void()>> callbacks;
        {
            const std::lock_guard lock(mutex_);
            // Copied so that the callbacks run without the lock. One that reads the state again,
            // or subscribes, takes this mutex itself and would deadlock if it were still held. A
            // callback added during the loop waits for the next `change()`.
            callbacks = callbacks_;
        }
        for (const auto& callback : callbacks) {
            callback();
        }
    }

    [[nodiscard]] std::vector<QThread*> readThreads() const {
        const std::lock_guard lock(mutex_);
        return readThreads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<QThread*> readThreads_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace quorla::app_logic::testing
