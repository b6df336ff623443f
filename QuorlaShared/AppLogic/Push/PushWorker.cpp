/*
 * Runs the debounce, flush and retry tasks of one outbox worker. Requests reach startFlush()
 * through debounceSleeper(), retries through retrySleeper(), and flushNow() calls it directly.
 * startFlush() spawns flushRun(), which loops over batches in flushPasses() and then clears the
 * run's state. stop() and the run share preparedEntries_ and preparing_, which decide who hands an
 * interrupted batch back. Since stop() and start() can both happen during an await, a run compares
 * its generation with generation_ before it goes on.
 */
#include "AppLogic/Push/PushWorker.h"

#include <utility>

#include "AppLogic/Push/PushRetryLogic.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::start() {
    startWorker();
    co_return;
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::requestPush() {
    requestDebouncedPush();
    co_return;
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::flushNow() {
    if (!active_) {
        co_return;
    }
    const auto self = this->shared_from_this();
    // An explicit flush starts both retry schedules afresh, so a failure in it waits 5000 ms
    // again.
    failureCount_ = 0;
    appliedEffectRetryAttempt_ = 0;
    if (bindings_.backend->forceFlushWithoutPending()) {
        // Opens a burst, so that the flush below always runs.
        (void)scheduler_.requestPush(*bindings_.clock);
    }
    if (scheduler_.flushNow()) {
        startFlush();
    }
    // A running flush makes startFlush() only note the request, and flushRun() then sets
    // flushTask_ to a follow-up run. The loop therefore waits until no run is left. The handle is
    // copied because the run resets flushTask_ before it finishes.
    while (flushTask_) {
        const auto run = *flushTask_;
        co_await run.value();
    }
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::stop() {
    if (!active_) {
        co_return;
    }
    const auto self = this->shared_from_this();
    // Both change before the first await: a second stop() returns at once, and the running flush
    // sees itself outdated at its next check.
    active_ = false;
    ++generation_;
    failureCount_ = 0;
    appliedEffectRetryAttempt_ = 0;
    scheduler_.stop();
    flushRequestedWhileRunning_ = false;
    for (auto* sleeper : {&schedulerTask_, &retryTask_}) {
        if (*sleeper) {
            (*sleeper)->cancel();
            sleeper->reset();
        }
    }
    // Copied before the run is cancelled, because flushRun() clears preparedEntries_ when it ends.
    // During a preparation the copy is empty, as the batch has not arrived yet.
    auto held = preparedEntries_;
    // flushTask_ stays set until the run itself resets it, so a start() right after this cannot
    // begin a second run beside the old one.
    if (flushTask_) {
        const auto run = *flushTask_;
        run.cancel();
        // A preparation cannot be cancelled; the run hands back the batch it brings itself.
        if (preparing_) {
            co_await run.value();
        }
    }
    co_await handBack(std::move(held));
}

template <class Backend>
void PushWorker<Backend>::startWorker() {
    if (active_) {
        return;
    }
    active_ = true;
    // Separates this activation from runs and retries of an earlier one that have not ended yet.
    ++generation_;
    failureCount_ = 0;
    appliedEffectRetryAttempt_ = 0;
    reportedCorruptSequences_.clear();
    // Entries already waiting in the outbox are pushed without anyone asking for it.
    requestDebouncedPush();
}

template <class Backend>
void PushWorker<Backend>::requestDebouncedPush() {
    if (!active_) {
        return;
    }
    // A new request restarts the back-off: after three failed pushes the next failure would wait
    // 40000 ms, but now waits 5000 ms.
    failureCount_ = 0;
    appliedEffectRetryAttempt_ = 0;
    const auto wakeup = scheduler_.requestPush(*bindings_.clock);
    // Each request replaces the sleeper, so one wake-up at most is waited for.
    if (schedulerTask_) {
        schedulerTask_->cancel();
    }
    schedulerTask_ = runtime::spawn([weak = this->weak_from_this(), clock = bindings_.clock,
                                     wakeup](runtime::CancellationToken token) {
        return debounceSleeper(weak, clock, wakeup, std::move(token));
    });
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::debounceSleeper(std::weak_ptr<PushWorker> weak,
                                                       std::shared_ptr<runtime::Clock> clock,
                                                       sync::OutboxPushWakeup wakeup,
                                                       runtime::CancellationToken token) {
    while (true) {
        try {
            co_await wakeup.sleep(*clock, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        const auto self = weak.lock();
        if (token.isCancelled() || !self || !self->active_) {
            co_return;
        }
        if (self->scheduler_.wake(wakeup, *clock)) {
            // Dropped before the flush starts, as this sleeper is done and a later request must
            // not cancel it.
            self->schedulerTask_.reset();
            self->startFlush();
            co_return;
        }
        // Still the pending wake-up, yet the clock reads before its deadline (it was set back):
        // nothing else would push this burst, so wait for the deadline again.
        if (self->scheduler_.pendingWakeup() != wakeup) {
            co_return;
        }
    }
}

template <class Backend>
void PushWorker<Backend>::startFlush() {
    if (!active_) {
        return;
    }
    // Any number of requests during a run collapse into one follow-up run, which flushRun() starts
    // at its end.
    if (flushTask_) {
        flushRequestedWhileRunning_ = true;
        return;
    }
    // This flush takes the place of the waiting retry. retrySleeper() clears retryTask_ before it
    // calls here, so it does not cancel itself.
    if (retryTask_) {
        retryTask_->cancel();
        retryTask_.reset();
    }
    flushTask_ = runtime::spawn([weak = this->weak_from_this(), generation = generation_](
                                    runtime::CancellationToken token) -> QCoro::Task<void> {
        // Holds the worker for the whole run, so its members stay valid across the awaits in
        // flushRun().
        const auto self = weak.lock();
        if (!self) {
            co_return;
        }
        co_await self->flushRun(generation, std::move(token));
    });
}

template <class Backend>
void PushWorker<Backend>::scheduleRetry(double delayMilliseconds) {
    // A retry that is already waiting keeps its deadline; a second one is not added.
    if (!active_ || retryTask_) {
        return;
    }
    const double deadline = bindings_.clock->nowMilliseconds() + delayMilliseconds;
    retryTask_ = runtime::spawn([weak = this->weak_from_this(), clock = bindings_.clock, deadline,
                                 generation = generation_](runtime::CancellationToken token) {
        return retrySleeper(weak, clock, deadline, generation, std::move(token));
    });
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::retrySleeper(std::weak_ptr<PushWorker> weak,
                                                    std::shared_ptr<runtime::Clock> clock,
                                                    double deadline, std::uint64_t generation,
                                                    runtime::CancellationToken token) {
    try {
        co_await clock->sleep(deadline, token);
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    const auto self = weak.lock();
    if (token.isCancelled() || !self || !self->isCurrent(generation)) {
        co_return;
    }
    self->retryTask_.reset();
    self->startFlush();
}

template <class Backend>
void PushWorker<Backend>::report(PushWorkerError error) const {
    bindings_.onError(error);
}

template <class Backend>
void PushWorker<Backend>::reportCorruptRows(
    const std::vector<local_db::LocalOutboxCorruptError>& rows) {
    for (const auto& row : rows) {
        // insert() reports whether the sequence is new. Rows without a sequence share one empty
        // key: sequences 4, 4 and none give two reports.
        if (reportedCorruptSequences_.insert(row.sequence).second) {
            report(PushWorkerError::localOutbox);
        }
    }
}

template <class Backend>
bool PushWorker<Backend>::isCurrent(std::uint64_t generation) const {
    // active_ alone is not enough: a run begun in generation 1 would find it true again after
    // stop() and start(), but generation_ is then 3.
    return active_ && generation_ == generation;
}

template <class Backend>
QCoro::Task<bool> PushWorker<Backend>::handBack(std::vector<Entry> entries) {
    // Failure becomes a result instead of an exception, so stop() and the flush can go on after a
    // refusal.
    try {
        auto retrying = bindings_.backend->retryInFlight(std::move(entries));
        co_await std::move(retrying);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::flushRun(std::uint64_t generation,
                                                runtime::CancellationToken token) {
    try {
        co_await flushPasses(generation, std::move(token));
    } catch (...) {
        // Only a throwing onError gets here; the run must still end, or no flush would follow.
    }
    // These lines run however the passes ended. flushTask_ must be empty before startFlush(),
    // which would otherwise only set the request flag again.
    preparedEntries_.clear();
    preparing_ = false;
    flushTask_.reset();
    if (flushRequestedWhileRunning_) {
        flushRequestedWhileRunning_ = false;
        startFlush();
    }
}

template <class Backend>
QCoro::Task<void> PushWorker<Backend>::flushPasses(std::uint64_t generation,
                                                   runtime::CancellationToken token) {
    // One pass handles one batch. The loop comes round only after a whole batch was pushed,
    // applied and settled, and ends when prepare() brings no entries.
    while (true) {
        if (!isCurrent(generation)) {
            co_return;
        }
        // An empty batch with preparing_ set tells stop() that it has nothing to hand back yet and
        // must wait for this run.
        preparedEntries_.clear();
        preparing_ = true;
        PreparedPush<Entry> prepared;
        // Failures are noted in flags here and below, because co_await is not allowed inside a
        // catch handler.
        bool prepareFailed = false;
        try {
            auto preparing = bindings_.backend->prepare();
            prepared = co_await std::move(preparing);
        } catch (...) {
            prepareFailed = true;
        }
        preparing_ = false;
        if (prepareFailed) {
            if (isCurrent(generation)) {
                report(PushWorkerError::localOutbox);
            }
            co_return;
        }
        if (isCurrent(generation)) {
            reportCorruptRows(prepared.corruptRows);
        }
        if (!prepared.entries) {
            co_return;
        }
        preparedEntries_ = std::move(*prepared.entries);
        // stop() came during the preparation and could not see this batch, so the run hands it
        // back. At the later checks an outdated run just returns, since stop() has copied the
        // batch by then.
        if (!isCurrent(generation)) {
            co_await handBack(preparedEntries_);
            co_return;
        }

        std::vector<Entry> pushable;
        bool orderingFailed = false;
        try {
            auto ordering = bindings_.backend->pushable(preparedEntries_);
            pushable = co_await std::move(ordering);
        } catch (...) {
            orderingFailed = true;
        }
        if (orderingFailed) {
            if (isCurrent(generation)) {
                co_await handBack(preparedEntries_);
                report(PushWorkerError::localOutbox);
            }
            co_return;
        }
        if (!isCurrent(generation)) {
            co_return;
        }
        // The ordering lets nothing go out now. No retry is scheduled, so the entries wait for the
        // next flush.
        if (pushable.empty()) {
            co_await handBack(preparedEntries_);
            co_return;
        }

        std::vector<Resolution> results;
        std::optional<PushWorkerError> pushError;
        try {
            auto pushing =
                bindings_.backend->push(pushable, runtime::CallContext{.cancellation = token});
            results = co_await std::move(pushing);
        } catch (const PushWorkerError& error) {
            pushError = error;
        } catch (...) {
            pushError = PushWorkerError::pushFailed;
        }
        if (pushError) {
            if (!isCurrent(generation)) {
                co_return;
            }
            co_await handBack(preparedEntries_);
            // Handing back is awaited too, so a stop() may have come meanwhile; an outdated run
            // must neither report nor schedule a retry.
            if (!isCurrent(generation)) {
                co_return;
            }
            // An answer that does not fit is not retried on a timer and leaves the failure count
            // alone. Any other error counts as a failed push.
            if (*pushError == PushWorkerError::invalidResponse) {
                report(PushWorkerError::invalidResponse);
            } else {
                // Counted before the delay is computed: the first failure passes 1 and waits 5000
                // ms, the second passes 2 and waits 10000 ms.
                ++failureCount_;
                report(PushWorkerError::pushFailed);
                scheduleRetry(PushRetryLogic::delayMilliseconds(failureCount_));
            }
            co_return;
        }
        if (!isCurrent(generation)) {
            co_return;
        }
        // Results belong to entries by index, so with differing sizes the loop below could not
        // pair them.
        if (results.size() != pushable.size()) {
            co_await handBack(preparedEntries_);
            report(PushWorkerError::invalidResponse);
            co_return;
        }

        // Both vectors grow together, which keeps them paired by index. If the second of three
        // effects fails, they hold the first and third, and just these are settled.
        std::vector<Entry> appliedEntries;
        std::vector<Resolution> appliedResults;
        bool effectFailed = false;
        for (std::size_t index = 0; index < pushable.size(); ++index) {
            bool applied = true;
            try {
                auto applying = bindings_.backend->applyEffect(pushable[index], results[index]);
                co_await std::move(applying);
            } catch (...) {
                applied = false;
            }
            if (applied) {
                appliedEntries.push_back(pushable[index]);
                appliedResults.push_back(results[index]);
            } else {
                effectFailed = true;
            }
            if (!isCurrent(generation)) {
                co_return;
            }
        }

        if (!appliedResults.empty()) {
            bool settleFailed = false;
            try {
                auto settling =
                    bindings_.backend->settle(appliedResults, bindings_.nowMilliseconds());
                co_await std::move(settling);
            } catch (...) {
                settleFailed = true;
            }
            if (settleFailed) {
                if (isCurrent(generation)) {
                    report(PushWorkerError::localOutbox);
                    // What went out stays in flight; the held-back rest was never sent and would
                    // otherwise wait in flight until the account is opened again.
                    std::vector<Entry> unsent(
                        preparedEntries_.begin() + static_cast<std::ptrdiff_t>(pushable.size()),
                        preparedEntries_.end());
                    // With five prepared and three pushable entries, the last two are handed back.
                    // This relies on pushable being a prefix of the prepared batch.
                    if (!unsent.empty()) {
                        co_await handBack(std::move(unsent));
                    }
                }
                co_return;
            }
            if (!isCurrent(generation)) {
                co_return;
            }
            auto reporting = bindings_.backend->didSettle(appliedEntries, appliedResults);
            co_await std::move(reporting);
            if (!isCurrent(generation)) {
                co_return;
            }
        }

        // The push itself succeeded, so its back-off ends even if an effect failed; effects have
        // their own attempt counter.
        failureCount_ = 0;
        if (effectFailed) {
            // The whole prepared batch is passed, including entries settled above and those the
            // ordering held back.
            const bool handedBack = co_await handBack(preparedEntries_);
            if (isCurrent(generation)) {
                report(handedBack ? PushWorkerError::appliedEffectFailed
                                  : PushWorkerError::localOutbox);
                constexpr auto& delays = PushRetryLogic::appliedEffectRetryMilliseconds;
                // The counter indexes the delays: attempt 0 waits 5000 ms, attempt 4 waits 80000
                // ms. At 5 the failure is still reported but no retry follows until a request, an
                // explicit flush or a restart resets the counter.
                if (handedBack && appliedEffectRetryAttempt_ < delays.size()) {
                    scheduleRetry(delays[appliedEffectRetryAttempt_]);
                    ++appliedEffectRetryAttempt_;
                }
            }
            co_return;
        }
        appliedEffectRetryAttempt_ = 0;
        // Part of the batch was held back by the ordering. The run ends here instead of preparing
        // the same entries again at once.
        if (pushable.size() < preparedEntries_.size()) {
            const bool handedBack = co_await handBack(preparedEntries_);
            if (!handedBack && isCurrent(generation)) {
                report(PushWorkerError::localOutbox);
            }
            co_return;
        }
    }
}

// The member templates are defined in this file and the header declares these instantiations
// extern, so a further backend needs its own line here.
template class PushWorker<TaskPushBackend>;
template class PushWorker<ListPushBackend>;

}  // namespace quorla::app_logic
