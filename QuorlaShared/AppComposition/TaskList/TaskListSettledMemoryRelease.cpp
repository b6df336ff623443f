/*
 * Calls the release callback after the task list has been quiet for two seconds, at most once for
 * the start and once for a download of tasks. Signals from both stores lead to follow(), which
 * notes when the quiet began in quietFrom_ and keeps at most one wait in waiting_. The waiting
 * coroutine reads quietFrom_ again after each sleep, so later signals prolong the wait without
 * restarting it.
 */
#include "AppComposition/TaskList/TaskListSettledMemoryRelease.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {

TaskListSettledMemoryRelease::TaskListSettledMemoryRelease(AccountDataStore& accountData,
                                                           TaskListStore& store,
                                                           runtime::Clock& clock,
                                                           std::function<void()> release,
                                                           QObject* parent)
    : QObject(parent),
      accountData_(accountData),
      store_(store),
      clock_(clock),
      release_(std::move(release)) {
    connect(&accountData_, &AccountDataStore::stateChanged, this,
            &TaskListSettledMemoryRelease::follow);
    // The screen renders the list on both.
    for (const auto signal :
         {&TaskListStore::listPageStatesChanged, &TaskListStore::tasksChanged}) {
        connect(&store_, signal, this, &TaskListSettledMemoryRelease::follow);
    }
    // The pages may already be read, or tasks already arriving, before the signals were connected.
    follow();
}

// Any state other than the ready one counts as not arriving.
bool TaskListSettledMemoryRelease::tasksArriving() const {
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&accountData_.state().local.value);
    return ready != nullptr && ready->tasksArriving;
}

bool TaskListSettledMemoryRelease::pagesRead() const {
    const auto& pages = store_.listPageStates();
    // The test for emptiness is needed because none_of holds for an empty range.
    return !pages.empty() && std::ranges::none_of(pages, [](const auto& page) {
        return std::holds_alternative<TaskListPageState::Loading>(page.second.value);
    });
}

TaskListSettledMemoryRelease::~TaskListSettledMemoryRelease() {
    if (waiting_) {
        waiting_->cancel();
    }
}

void TaskListSettledMemoryRelease::follow() {
    if (tasksArriving()) {
        arrived_ = true;
        return;
    }
    // Once tasks have arrived, loading pages no longer hold the wait back; before that, only the
    // start's release is due, and it needs its pages read.
    if (!arrived_ && (startReleased_ || !pagesRead())) {
        return;
    }
    // With changes at 0 and 1500 ms, the wait wakes at 2000, finds its end moved to 3500 and
    // sleeps again.
    quietFrom_ = clock_.nowMilliseconds();
    if (!waiting_) {
        awaitQuiet();
    }
}

void TaskListSettledMemoryRelease::awaitQuiet() {
    waiting_ = runtime::spawn([self = QPointer(this), clock = &clock_](
                                  runtime::CancellationToken token) -> QCoro::Task<void> {
        for (;;) {
            if (!self || token.isCancelled()) {
                co_return;
            }
            // Arriving again, or a page loading again: the next end of either waits anew.
            if (self->tasksArriving() || (!self->arrived_ && !self->pagesRead())) {
                // follow() starts a new wait only when waiting_ is empty, so it is cleared before
                // the coroutine leaves.
                self->waiting_.reset();
                co_return;
            }
            const double until = self->quietFrom_ + kSettledAfterMilliseconds;
            if (clock->nowMilliseconds() >= until) {
                // A download's settling is the last one waited for.
                if (self->arrived_) {
                    disconnect(&self->store_, nullptr, self, nullptr);
                    disconnect(&self->accountData_, nullptr, self, nullptr);
                }
                // All state is settled before the callback runs, and nothing of this object is
                // touched after it. Setting both flags here is what turns a start and a download
                // that settle together into one call.
                self->arrived_ = false;
                self->startReleased_ = true;
                self->waiting_.reset();
                self->release_();
                co_return;
            }
            // A cancelled sleep throws and ends the wait.
            co_await clock->sleep(until, token);
        }
    });
}

}  // namespace quorla::app_composition
