// The task list's live queries as streams of results: each registers for changes first, reads
// second, reads again after every change and hands each result to its owner on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QCoro/QCoroTask>

#include "Domain/Task/Task.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"
#include "LocalDBModel/SyncStore/Reads/VisibleListTaskChanges.h"
#include "Runtime/Cancellation.h"

namespace quorla::runtime {
class Clock;
}  // namespace quorla::runtime

namespace quorla::app_composition {

enum class TaskListReadPolicy {
    // Every change starts a read; only the newest read started is delivered, whatever order the
    // reads end in. The running reads are not cancelled.
    newestReadWins,
    // One read at a time; any number of changes during it cause exactly one more read, and the
    // result of the running one is still delivered first. Given a pacing clock, a read after a
    // delivery starts once as long as that delivery took has passed again (at most
    // `kLongestPaceMilliseconds`): while commits follow each other (a sync's pages), delivering a
    // long list's rows then takes at most about half the main thread, and the commits of the wait
    // are read at once.
    oneRunningPlusOnePending,
};

// Main thread only, always in a `std::shared_ptr`. The change callback may run on any thread:
// it holds the wrapper weakly and only queues a main-thread call. Reads run on a worker and hold
// the wrapper weakly too, so a released wrapper reacts to nothing; releasing it does not end the
// change registration, so the owner calls `cancel()` first, on every path.
template <class Value, class Failure, TaskListReadPolicy Policy>
class TaskListLiveQuery
    : public std::enable_shared_from_this<TaskListLiveQuery<Value, Failure, Policy>> {
public:
    using Query = local_db::ReactiveQuery<Value, Failure>;
    using ValueHandler = std::function<void(Value)>;
    using FailureHandler = std::function<void()>;
    // A quicker read awaited before the first read, given the wrapper: what it brings shows while
    // the first read runs, and it delivers nothing once the wrapper is no longer active.
    using Lead = std::function<QCoro::Task<void>(std::weak_ptr<const TaskListLiveQuery>)>;

    // Registers for the query's changes, then starts the first read. Each successful read goes to
    // `onValue`, each failed one to `onFailure` when given (else it is dropped). `pace`, which
    // must outlive the wrapper, paces the reads of the one-running-plus-one-pending policy.
    [[nodiscard]] static std::shared_ptr<TaskListLiveQuery> start(Query query, ValueHandler onValue,
                                                                  FailureHandler onFailure = {},
                                                                  runtime::Clock* pace = nullptr);
    // The same with `lead`, when given, awaited before the first read; changes meanwhile are read
    // by that first read.
    [[nodiscard]] static std::shared_ptr<TaskListLiveQuery> start(
        Query query, ValueHandler onValue, FailureHandler onFailure, runtime::Clock* pace,
        Lead lead) requires(Policy == TaskListReadPolicy::oneRunningPlusOnePending);

    TaskListLiveQuery(const TaskListLiveQuery&) = delete;
    TaskListLiveQuery& operator=(const TaskListLiveQuery&) = delete;

    // Reads again under the policy; nothing once cancelled.
    void reload();
    // Delivers nothing more, not even a read already running, and ends the change registration
    // (once: a second call ends nothing more).
    void cancel();
    [[nodiscard]] bool active() const { return active_; }

    static constexpr double kLongestPaceMilliseconds = 1000;

private:
    TaskListLiveQuery(Query query, ValueHandler onValue, FailureHandler onFailure,
                      runtime::Clock* pace, Lead lead);
    static std::shared_ptr<TaskListLiveQuery> begin(std::shared_ptr<TaskListLiveQuery> live);

    void deliver(typename Query::Result result) const;

    Query query_;
    ValueHandler onValue_;
    FailureHandler onFailure_;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
    // The newest read started; raised by `cancel()` too.
    std::uint64_t generation_ = 0;
    bool active_ = true;
    // One-running-plus-one-pending only: a read chain runs, and a change came during its read.
    bool reading_ = false;
    bool needsRead_ = false;
    runtime::Clock* pace_;
    // Paced only: when the next read may start, on the pacing clock.
    double notBefore_ = 0;
    // Ends a paced wait on `cancel()`.
    runtime::CancellationSource pacing_;
    // Taken by the first read chain.
    Lead lead_;

    friend struct TaskListLiveQueryReads;
};

// The tasks of one list column, as changes. Commits that follow each other faster than a read (a
// sync's pages) still show: each read's rows are delivered, and the changes during it read once
// more. Every read is delivered, in order, so each one's changes apply to the one before.
using TaskListPageSubscription =
    TaskListLiveQuery<local_db::VisibleListTaskChanges, local_db::LocalRepositoryReadError,
                      TaskListReadPolicy::oneRunningPlusOnePending>;
// One task of the batch selection; none once it is gone. Failed reads are not delivered.
using TaskListSelectedTaskSubscription =
    TaskListLiveQuery<std::optional<domain::Task>, local_db::LocalRepositoryReadError,
                      TaskListReadPolicy::newestReadWins>;
// The signed-in user's workspaces. Failed reads are not delivered.
using TaskListWorkspacesSubscription =
    TaskListLiveQuery<std::vector<domain::Workspace>, local_db::LocalSyncReadError,
                      TaskListReadPolicy::newestReadWins>;
// The comment count of every task of the workspace. Failed reads are not delivered.
using TaskListCommentCountsSubscription =
    TaskListLiveQuery<std::unordered_map<domain::TaskId, std::int64_t>,
                      local_db::LocalRepositoryReadError,
                      TaskListReadPolicy::oneRunningPlusOnePending>;

extern template class TaskListLiveQuery<local_db::VisibleListTaskChanges,
                                        local_db::LocalRepositoryReadError,
                                        TaskListReadPolicy::oneRunningPlusOnePending>;
extern template class TaskListLiveQuery<std::optional<domain::Task>,
                                        local_db::LocalRepositoryReadError,
                                        TaskListReadPolicy::newestReadWins>;
extern template class TaskListLiveQuery<std::vector<domain::Workspace>,
                                        local_db::LocalSyncReadError,
                                        TaskListReadPolicy::newestReadWins>;
extern template class TaskListLiveQuery<std::unordered_map<domain::TaskId, std::int64_t>,
                                        local_db::LocalRepositoryReadError,
                                        TaskListReadPolicy::oneRunningPlusOnePending>;

// A page wrapper that reports the changes of each successful read and none for each failed one,
// its reads paced by `pace` when given, `lead` awaited before its first read when given.
[[nodiscard]] std::shared_ptr<TaskListPageSubscription> startTaskListPageSubscription(
    TaskListPageSubscription::Query query,
    std::function<void(std::optional<local_db::VisibleListTaskChanges>)> onChange,
    runtime::Clock* pace = nullptr, TaskListPageSubscription::Lead lead = {});

}  // namespace quorla::app_composition
