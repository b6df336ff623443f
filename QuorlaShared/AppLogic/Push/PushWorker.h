// Turns push requests into debounced flushes of one outbox, one flush run at a time, with
// back-off retries of failed pushes and a fixed schedule for failed local effects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/MutationPushBackend.h"
#include "AppLogic/Push/MutationPushWorking.h"
#include "AppLogic/Push/PushWorkerError.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/Outbox/OutboxPushScheduler.h"

namespace quorla::app_logic {

// What a push worker is built from. The debounce and the retries wait on `clock` (a clock that
// never steps in the application, runtime::MonotonicClock); settlements are stamped with
// `nowMilliseconds`, the wall time since 1970. `onError` is called on the main thread, once per
// report, and must return at once.
template <class Backend>
struct PushWorkerBindings {
    std::shared_ptr<Backend> backend;
    std::shared_ptr<runtime::Clock> clock;
    std::function<double()> nowMilliseconds;
    std::function<void(PushWorkerError)> onError;
};

// Main thread only; owned by a shared_ptr, whose weak references its tasks hold. Never throws to
// its owner: trouble is reported through `onError`. A flush run prepares a batch, keeps the prefix
// the ordering allows, pushes it (stop() cancels the call), applies each result's effect, settles
// and starts over while whole batches go through. Every step after an awaited call checks that the
// worker is still active in the generation the run began in. Stored rows that a preparation could
// not decode are reported as localOutbox once per sequence between two start()s.
template <class Backend>
class PushWorker final : public MutationPushWorking,
                         public std::enable_shared_from_this<PushWorker<Backend>> {
public:
    using Entry = typename Backend::Entry;
    using Resolution = typename Backend::Resolution;

    explicit PushWorker(PushWorkerBindings<Backend> bindings) : bindings_(std::move(bindings)) {}

    QCoro::Task<void> start() override;
    QCoro::Task<void> requestPush() override;
    QCoro::Task<void> flushNow() override;
    QCoro::Task<void> stop() override;

private:
    void startWorker();
    void requestDebouncedPush();
    void startFlush();
    void scheduleRetry(double delayMilliseconds);
    void report(PushWorkerError error) const;
    void reportCorruptRows(const std::vector<local_db::LocalOutboxCorruptError>& rows);
    [[nodiscard]] bool isCurrent(std::uint64_t generation) const;
    QCoro::Task<void> flushRun(std::uint64_t generation, runtime::CancellationToken token);
    QCoro::Task<void> flushPasses(std::uint64_t generation, runtime::CancellationToken token);
    // Hands `entries` back to the queue; false when the outbox refused.
    QCoro::Task<bool> handBack(std::vector<Entry> entries);

    static QCoro::Task<void> debounceSleeper(std::weak_ptr<PushWorker> weak,
                                             std::shared_ptr<runtime::Clock> clock,
                                             sync::OutboxPushWakeup wakeup,
                                             runtime::CancellationToken token);
    static QCoro::Task<void> retrySleeper(std::weak_ptr<PushWorker> weak,
                                          std::shared_ptr<runtime::Clock> clock, double deadline,
                                          std::uint64_t generation,
                                          runtime::CancellationToken token);

    PushWorkerBindings<Backend> bindings_;
    bool active_ = false;
    std::uint64_t generation_ = 0;
    sync::OutboxPushScheduler scheduler_;
    std::optional<runtime::TaskHandle<>> schedulerTask_;
    std::optional<runtime::TaskHandle<>> retryTask_;
    std::optional<runtime::TaskHandle<>> flushTask_;
    std::vector<Entry> preparedEntries_;
    bool preparing_ = false;
    bool flushRequestedWhileRunning_ = false;
    std::int64_t failureCount_ = 0;
    std::size_t appliedEffectRetryAttempt_ = 0;
    std::set<std::optional<std::int64_t>> reportedCorruptSequences_;
};

using TaskPushWorker = PushWorker<TaskPushBackend>;
using ListPushWorker = PushWorker<ListPushBackend>;

extern template class PushWorker<TaskPushBackend>;
extern template class PushWorker<ListPushBackend>;

}  // namespace quorla::app_logic
