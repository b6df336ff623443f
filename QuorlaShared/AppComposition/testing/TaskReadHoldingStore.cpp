/*
 * Wraps the readers of two queries so that a read which has its answer can block on its pool
 * thread until the main thread lets it go. Both sides meet in the shared gate, whose mutex guards
 * the hold state and the turn counters. A read about to wait wakes the main loop, so a test can
 * run the loop until the hold is reached; the releases notify the waiting reads.
 */
#include "AppComposition/testing/TaskReadHoldingStore.h"

#include <limits>
#include <utility>

#include <QThreadPool>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {
namespace {

constexpr int kHoldThreads = 8;

}  // namespace

// `closed` ends both kinds of wait whatever the hold state, as no release can come after this.
TaskReadHoldingStore::~TaskReadHoldingStore() {
    const std::scoped_lock lock(gate_->mutex);
    gate_->closed = true;
    gate_->released.notify_all();
}

void TaskReadHoldingStore::holdNextRead() {
    {
        const std::scoped_lock lock(gate_->mutex);
        gate_->hold = Hold::asked;
    }
    if (!holdThreads_) {
        holdThreads_.emplace(kHoldThreads, std::numeric_limits<int>::max());
    }
}

bool TaskReadHoldingStore::readHeld() const {
    const std::scoped_lock lock(gate_->mutex);
    return gate_->hold == Hold::waiting;
}

void TaskReadHoldingStore::releaseRead() {
    {
        const std::scoped_lock lock(gate_->mutex);
        gate_->hold = Hold::none;
        gate_->holdEvery = false;
        gate_->released.notify_all();
    }
    holdThreads_.reset();
}

void TaskReadHoldingStore::holdEveryRead() {
    {
        const std::scoped_lock lock(gate_->mutex);
        gate_->holdEvery = true;
    }
    if (!holdThreads_) {
        holdThreads_.emplace(kHoldThreads, std::numeric_limits<int>::max());
    }
}

std::uint64_t TaskReadHoldingStore::heldReads() const {
    const std::scoped_lock lock(gate_->mutex);
    // With 5 answered and `releasedBelow` at 2, turns 2, 3 and 4 are held, so this gives 3.
    return gate_->holdEvery ? gate_->answered - gate_->releasedBelow : 0;
}

void TaskReadHoldingStore::releaseOldestRead() {
    const std::scoped_lock lock(gate_->mutex);
    // Without this check a release with nothing held would let the next read through and make the
    // unsigned difference in `heldReads()` wrap.
    if (gate_->releasedBelow < gate_->answered) {
        ++gate_->releasedBelow;
        // Each read waits for its own turn, so waking just one could pick a read that must still
        // wait.
        gate_->released.notify_all();
    }
}

bool TaskReadHoldingStore::runUntilOnlyHeldReadsRun() const {
    const auto onlyHeldRun = [this] {
        return std::cmp_equal(QThreadPool::globalInstance()->activeThreadCount(), heldReads());
    };
    do {
        if (!runtime::runUntil(onlyHeldRun)) {
            return false;
        }
        // What a read resumed may begin another.
        runtime::runUntilIdle();
    } while (!onlyHeldRun());
    return true;
}

template <class Value>
local_db::LocalInitialSyncStore::LocalQuery<Value> TaskReadHoldingStore::holding(
    LocalQuery<Value> query) const {
    query.reader = [reader = std::move(query.reader), gate = gate_] {
        // The answer is taken before the lock, so a write made during the hold cannot change it.
        auto result = reader();
        std::unique_lock lock(gate->mutex);
        if (gate->holdEvery) {
            const auto turn = gate->answered++;
            runtime::wakeMainLoop();
            gate->released.wait(lock, [&] {
                return gate->closed || !gate->holdEvery || turn < gate->releasedBelow;
            });
        } else if (gate->hold == Hold::asked) {
            // Leaving `asked` keeps this to one read: the next finds `waiting` and returns at
            // once.
            gate->hold = Hold::waiting;
            runtime::wakeMainLoop();
            gate->released.wait(lock, [&] { return gate->closed || gate->hold != Hold::waiting; });
        }
        return result;
    };
    return query;
}

local_db::LocalInitialSyncStore::LocalQuery<std::optional<domain::Task>>
TaskReadHoldingStore::observeTask(const domain::WorkspaceId& workspaceId,
                                  const domain::TaskId& taskId) const {
    return holding(inner_->observeTask(workspaceId, taskId));
}

local_db::LocalInitialSyncStore::LocalQuery<local_db::LocalWorkspaceAttachmentCollection>
TaskReadHoldingStore::observeWorkspaceAttachments(const domain::WorkspaceId& workspaceId) const {
    return holding(inner_->observeWorkspaceAttachments(workspaceId));
}

}  // namespace quorla::app_composition::testing
