/*
 * Turns a reactive query into a stream of deliveries: the change callback hops to the main thread
 * and calls `reload()`, which spawns a read coroutine that ends in `deliver()`. Under one policy
 * each reload spawns its own read and a generation number picks the one delivered; under the other
 * a single chain loops, and reloads during it only set a flag. After an await the coroutines lock
 * the wrapper again and check that it is still active, which is how `cancel()` and release stop
 * them.
 */
#include "AppComposition/TaskList/TaskListLiveQuery.h"

#include <algorithm>
#include <utility>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// The read tasks; each holds the wrapper weakly and strongly only between its awaits.
struct TaskListLiveQueryReads {
    template <class Live>
    static QCoro::Task<void> readNewest(std::weak_ptr<Live> weak, std::uint64_t generation) {
        auto self = weak.lock();
        if (!self || !self->active_) {
            co_return;
        }
        // The read is made from `query_` while the wrapper is held; the reference is then dropped,
        // so a slow read does not keep a released wrapper alive.
        auto reading = app_logic::read(self->query_);
        self.reset();
        auto result = co_await std::move(reading);
        self = weak.lock();
        // If changes start reads 4 and 5, `generation_` is 5, so read 4 is dropped when it ends
        // after read 5 has started, even if it ends first.
        if (!self || !self->active_ || self->generation_ != generation) {
            co_return;
        }
        self->deliver(std::move(result));
    }

    // Runs until a read and its delivery end with no further change. `reading_` stays true
    // throughout, the lead and the paced waits included, so `reload()` cannot start a second chain
    // beside it. The early returns leave it set, but an inactive wrapper never becomes active
    // again.
    template <class Live>
    static QCoro::Task<void> readChain(std::weak_ptr<Live> weak) {
        auto self = weak.lock();
        if (!self || !self->active_) {
            co_return;
        }
        if (self->lead_) {
            // Taking the lead out leaves `lead_` empty, so later chains skip it. The local copy
            // lives past the await, which a lambda coroutine needs because it reads its captures
            // from the lambda object.
            const typename Live::Lead lead = std::exchange(self->lead_, {});
            self.reset();
            auto leading = lead(weak);
            co_await std::move(leading);
            self = weak.lock();
            if (!self || !self->active_) {
                co_return;
            }
        }
        while (true) {
            runtime::Clock* const pace = self->pace_;
            if (pace != nullptr && pace->nowMilliseconds() < self->notBefore_) {
                // The time and the token are copied out first, because the wrapper may be released
                // during the wait.
                const double until = self->notBefore_;
                const runtime::CancellationToken token = self->pacing_.token();
                self.reset();
                try {
                    co_await pace->sleep(until, token);
                } catch (const runtime::CancellationError&) {
                    co_return;
                }
                self = weak.lock();
                if (!self || !self->active_) {
                    co_return;
                }
            }
            // Cleared before the read, which covers the changes that came during the lead or the
            // wait. Clearing it after the read would lose a change that arrived while the read
            // ran.
            self->needsRead_ = false;
            auto reading = app_logic::read(self->query_);
            self.reset();
            auto result = co_await std::move(reading);
            self = weak.lock();
            if (!self || !self->active_) {
                co_return;
            }
            const double delivering = pace != nullptr ? pace->nowMilliseconds() : 0;
            self->deliver(std::move(result));
            if (pace != nullptr) {
                const double delivered = pace->nowMilliseconds();
                // A delivery from 1000 to 1030 lets the next read start at 1060; one that took
                // 1500 ms holds it back only 1000 ms.
                self->notBefore_ =
                    delivered + std::min(delivered - delivering, Live::kLongestPaceMilliseconds);
            }
            // No await lies between this check and the reset, so a main-thread reload either has
            // set the flag or finds `reading_` false and starts a new chain. A handler that calls
            // `reload()` causes another round, and one that calls `cancel()` clears the flag and
            // ends the chain here.
            if (!self->needsRead_) {
                self->reading_ = false;
                co_return;
            }
        }
    }
};

template <class Value, class Failure, TaskListReadPolicy Policy>
TaskListLiveQuery<Value, Failure, Policy>::TaskListLiveQuery(Query query, ValueHandler onValue,
                                                             FailureHandler onFailure,
                                                             runtime::Clock* pace, Lead lead)
    : query_(std::move(query)),
      onValue_(std::move(onValue)),
      onFailure_(std::move(onFailure)),
      pace_(pace),
      lead_(std::move(lead)) {}

template <class Value, class Failure, TaskListReadPolicy Policy>
std::shared_ptr<TaskListLiveQuery<Value, Failure, Policy>>
TaskListLiveQuery<Value, Failure, Policy>::start(Query query, ValueHandler onValue,
                                                 FailureHandler onFailure, runtime::Clock* pace) {
    // Plain `new`, because the private constructor is out of reach of `std::make_shared`.
    return begin(std::shared_ptr<TaskListLiveQuery>(new TaskListLiveQuery(
        std::move(query), std::move(onValue), std::move(onFailure), pace, {})));
}

template <class Value, class Failure, TaskListReadPolicy Policy>
std::shared_ptr<TaskListLiveQuery<Value, Failure, Policy>>
TaskListLiveQuery<Value, Failure, Policy>::start(
    Query query, ValueHandler onValue, FailureHandler onFailure, runtime::Clock* pace,
    Lead lead) requires(Policy == TaskListReadPolicy::oneRunningPlusOnePending) {
    return begin(std::shared_ptr<TaskListLiveQuery>(new TaskListLiveQuery(
        std::move(query), std::move(onValue), std::move(onFailure), pace, std::move(lead))));
}

template <class Value, class Failure, TaskListReadPolicy Policy>
std::shared_ptr<TaskListLiveQuery<Value, Failure, Policy>>
TaskListLiveQuery<Value, Failure, Policy>::begin(std::shared_ptr<TaskListLiveQuery> live) {
    // The weak reference is locked only on the main thread, so the wrapper is never released on
    // the thread that committed.
    live->subscription_ = live->query_.subscribe([weak = std::weak_ptr(live)] {
        runtime::runOnMainThread([weak] {
            if (const auto self = weak.lock()) {
                self->reload();
            }
        });
    });
    // Comes after the registration: a commit that this read misses still queues a reload, while
    // the other order would leave a gap between the two.
    live->reload();
    return live;
}

template <class Value, class Failure, TaskListReadPolicy Policy>
void TaskListLiveQuery<Value, Failure, Policy>::reload() {
    if (!active_) {
        return;
    }
    std::weak_ptr<TaskListLiveQuery> weak = this->weak_from_this();
    if constexpr (Policy == TaskListReadPolicy::newestReadWins) {
        const std::uint64_t generation = ++generation_;
        // The coroutine takes the weak reference by value, so it does not depend on this lambda
        // staying alive.
        runtime::spawn([weak = std::move(weak), generation] {
            return TaskListLiveQueryReads::readNewest(weak, generation);
        });
    } else {
        if (reading_) {
            needsRead_ = true;
            return;
        }
        // Set here and not in the coroutine, so a second reload cannot spawn another chain before
        // the first one has begun to run.
        reading_ = true;
        runtime::spawn(
            [weak = std::move(weak)] { return TaskListLiveQueryReads::readChain(weak); });
    }
}

template <class Value, class Failure, TaskListReadPolicy Policy>
void TaskListLiveQuery<Value, Failure, Policy>::cancel() {
    // A reload already queued for the main thread can still arrive after this; it finds `active_`
    // false and does nothing.
    active_ = false;
    ++generation_;
    needsRead_ = false;
    pacing_.cancel();
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
}

template <class Value, class Failure, TaskListReadPolicy Policy>
void TaskListLiveQuery<Value, Failure, Policy>::deliver(typename Query::Result result) const {
    // The failure handler learns that a read failed, not why.
    if (result) {
        onValue_(std::move(*result));
    } else if (onFailure_) {
        onFailure_();
    }
}

// The member bodies are in this file, so each combination declared `extern template` in the header
// has to be instantiated here.
template class TaskListLiveQuery<local_db::VisibleListTaskChanges,
                                 local_db::LocalRepositoryReadError,
                                 TaskListReadPolicy::oneRunningPlusOnePending>;
template class TaskListLiveQuery<std::optional<domain::Task>, local_db::LocalRepositoryReadError,
                                 TaskListReadPolicy::newestReadWins>;
template class TaskListLiveQuery<std::vector<domain::Workspace>, local_db::LocalSyncReadError,
                                 TaskListReadPolicy::newestReadWins>;
template class TaskListLiveQuery<std::unordered_map<domain::TaskId, std::int64_t>,
                                 local_db::LocalRepositoryReadError,
                                 TaskListReadPolicy::oneRunningPlusOnePending>;

std::shared_ptr<TaskListPageSubscription> startTaskListPageSubscription(
    TaskListPageSubscription::Query query,
    std::function<void(std::optional<local_db::VisibleListTaskChanges>)> onChange,
    runtime::Clock* pace, TaskListPageSubscription::Lead lead) {
    auto onValue = [onChange](local_db::VisibleListTaskChanges changes) {
        onChange(std::move(changes));
    };
    // Both handlers share one callback, where none marks a failed read and so differs from a
    // change set that is merely empty.
    auto onFailure = [onChange] { onChange(std::nullopt); };
    return TaskListPageSubscription::start(std::move(query), std::move(onValue),
                                           std::move(onFailure), pace, std::move(lead));
}

}  // namespace quorla::app_composition
