/*
 * Turns lifecycle phases into start, flush and stop calls on the two workers. start() acts on the
 * current phase and then spawns observe(), which passes later phases to handle() one after
 * another. A background phase spawns a separate backgroundFlush(), so observing goes on and a
 * return to active can set active_ while the flush still runs. The spawned tasks wait with weak
 * references to the controller, and generation_ tells a flush that a start() or stop() has come
 * since it was spawned.
 */
#include "AppLogic/Push/PushLifecycleController.h"

#include <utility>

#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

QCoro::Task<void> PushLifecycleController::start() {
    if (observation_) {
        co_return;
    }
    // Keeps the controller alive across the await below, even if the caller drops its reference
    // meanwhile.
    const auto self = shared_from_this();
    ++generation_;
    // The stream first: a change between reading the phase and following the stream is not lost.
    auto phases = source_->phases();
    auto handling = handle(source_->currentPhase());
    co_await std::move(handling);
    observation_ = runtime::spawn([weak = weak_from_this(), phases = std::move(phases)](
                                      runtime::CancellationToken token) mutable {
        return observe(weak, std::move(phases), std::move(token));
    });
}

QCoro::Task<void> PushLifecycleController::stop() {
    const auto self = shared_from_this();
    // Observation ends first, so that no newly read phase starts the workers again while they are
    // being stopped.
    if (observation_) {
        observation_->cancel();
        observation_.reset();
    }
    // A flush that resumes after this sees another generation and returns, even if the call it
    // awaited ran to its end despite the cancellation.
    ++generation_;
    for (const auto& [sequence, flush] : backgroundFlushTasks_) {
        flush.cancel();
    }
    backgroundFlushTasks_.clear();
    auto stopping = listThenTask(listWorker_, taskWorker_, &MutationPushWorking::stop);
    co_await std::move(stopping);
}

QCoro::Task<void> PushLifecycleController::handle(AppLifecyclePhase phase) {
    switch (phase) {
        case AppLifecyclePhase::active: {
            active_ = true;
            auto starting = listThenTask(listWorker_, taskWorker_, &MutationPushWorking::start);
            co_await std::move(starting);
            break;
        }
        case AppLifecyclePhase::inactive:
            break;
        case AppLifecyclePhase::background:
            active_ = false;
            startBackgroundFlush();
            break;
    }
}

void PushLifecycleController::startBackgroundFlush() {
    // The key lets a flush remove its own entry when it ends, since flushes of several background
    // phases can be in the map at once.
    const auto sequence = ++backgroundFlushSequence_;
    backgroundFlushTasks_.emplace(
        sequence, runtime::spawn([weak = weak_from_this(), sequence,
                                  generation = generation_](runtime::CancellationToken token) {
            return backgroundFlush(weak, sequence, generation, std::move(token));
        }));
}

QCoro::Task<void> PushLifecycleController::listThenTask(
    std::shared_ptr<MutationPushWorking> listWorker,
    std::shared_ptr<MutationPushWorking> taskWorker,
    QCoro::Task<void> (MutationPushWorking::*operation)()) {
    auto listing = ((*listWorker).*operation)();
    co_await std::move(listing);
    auto tasking = ((*taskWorker).*operation)();
    co_await std::move(tasking);
}

QCoro::Task<void> PushLifecycleController::observe(std::weak_ptr<PushLifecycleController> weak,
                                                   runtime::AsyncStream<AppLifecyclePhase> phases,
                                                   runtime::CancellationToken token) {
    while (true) {
        std::optional<AppLifecyclePhase> phase;
        try {
            phase = co_await phases.next(token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        if (!phase || token.isCancelled()) {
            co_return;
        }
        // The strong reference lasts for one iteration, so waiting for the next phase does not
        // keep the controller alive.
        const auto self = weak.lock();
        if (!self) {
            continue;
        }
        auto handling = self->handle(*phase);
        co_await std::move(handling);
    }
}

QCoro::Task<void> PushLifecycleController::backgroundFlush(
    std::weak_ptr<PushLifecycleController> weak, std::uint64_t sequence, std::uint64_t generation,
    runtime::CancellationToken token) {
    // The controller while this flush is still wanted; none, its entry removed, once a stop() or
    // a new start() made it stale, or (before stopping) the application became active again.
    const auto stillWanted = [&](bool beforeStopping) -> std::shared_ptr<PushLifecycleController> {
        auto self = weak.lock();
        if (!self) {
            return nullptr;
        }
        if (self->generation_ != generation || token.isCancelled() ||
            (beforeStopping && self->active_)) {
            self->backgroundFlushTasks_.erase(sequence);
            return nullptr;
        }
        return self;
    };
    auto self = stillWanted(false);
    if (!self) {
        co_return;
    }
    const auto listWorker = self->listWorker_;
    const auto taskWorker = self->taskWorker_;
    // The two local references keep the workers usable, while a long flush no longer holds the
    // controller.
    self.reset();
    auto flushingList = listWorker->flushNow();
    co_await std::move(flushingList);
    // A return to active during the list flush does not skip the task flush; active_ counts only
    // at the next check, where it prevents the stopping.
    if (!stillWanted(false)) {
        co_return;
    }
    auto flushingTasks = taskWorker->flushNow();
    co_await std::move(flushingTasks);
    if (!stillWanted(true)) {
        co_return;
    }
    auto stopping = listThenTask(listWorker, taskWorker, &MutationPushWorking::stop);
    co_await std::move(stopping);
    if (const auto owner = weak.lock()) {
        owner->backgroundFlushTasks_.erase(sequence);
    }
}

}  // namespace quorla::app_logic
