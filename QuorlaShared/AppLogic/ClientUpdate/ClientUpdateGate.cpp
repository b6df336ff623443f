/*
 * Decides whether this client may run, from a stored update requirement, server probes and results
 * handed in from outside. `start` reads the stored policy and then, like each later active phase,
 * may begin a probe; every answer ends in `handle`, which applies it to the state and carries out
 * the resulting storage commands. `generation_` numbers each piece of work so that an older answer
 * can be recognised, and `session_` tells one start from the next. Both are checked again after
 * waits, since other work may have run meanwhile.
 */
#include "AppLogic/ClientUpdate/ClientUpdateGate.h"

#include <exception>
#include <utility>
#include <variant>

#include "AppLogic/Bootstrap/BootstrapErrorCodes.h"
#include "AppLogic/ClientUpdate/ClientUpdateErrorCodes.h"
#include "AppLogic/ClientUpdate/ClientUpdateGateLogic.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {
namespace {

using runtime::RPCErrorNotificationPolicy;
using GateState = ClientUpdateGateState;

}  // namespace

// The gate must be owned by a shared_ptr before `start` runs, because its methods call
// shared_from_this and weak_from_this.
std::shared_ptr<ClientUpdateGate> ClientUpdateGate::create(
    PersistentClientUpdatePolicy policy, std::string currentAppVersion,
    std::shared_ptr<LaunchAppProbing> probe, std::shared_ptr<AppLifecycleSource> lifecycle) {
    return std::shared_ptr<ClientUpdateGate>(new ClientUpdateGate(
        std::move(policy), std::move(currentAppVersion), std::move(probe), std::move(lifecycle)));
}

ClientUpdateGate::ClientUpdateGate(PersistentClientUpdatePolicy policy,
                                   std::string currentAppVersion,
                                   std::shared_ptr<LaunchAppProbing> probe,
                                   std::shared_ptr<AppLifecycleSource> lifecycle)
    : policy_(std::move(policy)),
      currentAppVersion_(std::move(currentAppVersion)),
      probe_(std::move(probe)),
      lifecycle_(std::move(lifecycle)) {}

// The tasks hold the gate weakly while they wait, so they can outlive it and are cancelled here.
ClientUpdateGate::~ClientUpdateGate() {
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
    }
    for (const auto& [number, task] : probeTasks_) {
        task.cancel();
    }
}

QCoro::Task<void> ClientUpdateGate::start() {
    // Keeps the gate alive across the waits below, even if the caller lets go of it.
    const auto self = shared_from_this();
    if (started_) {
        co_return;
    }
    started_ = true;
    ++session_;
    // Marks this read of the stored policy. If it gets 5 and a probe begun meanwhile raises the
    // generation to 6, the read is out of date and is dropped below.
    const std::uint64_t readGeneration = ++generation_;

    // The loop locks the gate for one phase at a time, so waiting for the next phase does not keep
    // it alive. Cancellation or the end of the phases ends the loop.
    lifecycleTask_ =
        runtime::spawn([weak = weak_from_this(), phases = lifecycle_->phases()](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            while (true) {
                std::optional<AppLifecyclePhase> phase;
                try {
                    phase = co_await phases.next(token);
                } catch (const runtime::CancellationError&) {
                    co_return;
                }
                if (!phase) {
                    co_return;
                }
                if (const auto gate = weak.lock()) {
                    gate->receive(*phase);
                }
            }
        });

    std::optional<ClientUpdatePolicy> blocking;
    bool unreadable = false;
    try {
        auto reading = policy_.readBlockingPolicy(currentAppVersion_);
        blocking = co_await std::move(reading);
    } catch (...) {
        // Carried out as a flag because co_await is not allowed inside a catch handler, and the
        // recheck below is awaited.
        unreadable = true;
    }
    if (!started_ || generation_ != readGeneration) {
        co_return;
    }
    if (unreadable) {
        // Local data cannot be trusted: stay on the recovery screen until the server answers.
        if (const auto recheck = beginProbe(true, RPCErrorNotificationPolicy::serverMessagesOnly)) {
            co_await recheck->value();
        }
    } else if (blocking) {
        ++generation_;
        publish({GateState::Blocked{std::move(*blocking)}});
    } else {
        // Ready is published before the server is asked, so a slow probe holds nobody up, though
        // its answer may still block. When the app is not active, `receive` begins the probe at
        // the next active phase.
        publish({GateState::Ready{}});
        if (lifecycle_->currentPhase() == AppLifecyclePhase::active) {
            beginProbe(false, RPCErrorNotificationPolicy::serverMessagesOnly);
        }
    }
}

void ClientUpdateGate::receive(AppLifecyclePhase phase) {
    if (phase != AppLifecyclePhase::active || !started_) {
        return;
    }
    if (std::holds_alternative<GateState::Ready>(state_.value)) {
        beginProbe(false, RPCErrorNotificationPolicy::serverMessagesOnly);
    } else if (state_.isRecovery()) {
        beginProbe(true, RPCErrorNotificationPolicy::serverMessagesOnly);
    }
}

// Clearing `started_` makes answers still under way return early, and raising the generation
// outdates a pending read or clear. The state is kept and nothing is published.
void ClientUpdateGate::stop() {
    started_ = false;
    ++generation_;
    if (lifecycleTask_) {
        lifecycleTask_->cancel();
        lifecycleTask_.reset();
    }
    for (const auto& [number, task] : probeTasks_) {
        task.cancel();
    }
    probeTasks_.clear();
}

QCoro::Task<void> ClientUpdateGate::retryRecovery() {
    const auto self = shared_from_this();
    // `beginProbe` publishes Recovering at once, so a second retry during the first ends here.
    if (!std::holds_alternative<GateState::RecoveryFailed>(state_.value)) {
        co_return;
    }
    // Started by the user, so every failure of this call may become a notice.
    if (const auto recheck = beginProbe(true, RPCErrorNotificationPolicy::allFailures)) {
        co_await recheck->value();
    }
}

QCoro::Task<void> ClientUpdateGate::acceptAuthoritativeResult(LaunchAppResult result) {
    const auto self = shared_from_this();
    // Makes this result the newest work: if it gets 7, the answer of probe 6 is dropped unless it
    // demands an update.
    const std::uint64_t number = ++generation_;
    auto handling = handle(std::move(result), state_.isRecovery(), number, session_);
    co_await std::move(handling);
}

// Earlier probes are not cancelled but outdated by the new number. The returned handle lets a
// caller wait for the probe; there is none while the gate is stopped.
std::optional<runtime::TaskHandle<void>> ClientUpdateGate::beginProbe(
    bool recovery, runtime::RPCErrorNotificationPolicy notificationPolicy) {
    if (!started_) {
        return std::nullopt;
    }
    const std::uint64_t number = ++generation_;
    const std::uint64_t session = session_;
    if (recovery) {
        publish({GateState::Recovering{}});
    }
    auto task =
        runtime::spawn([weak = weak_from_this(), probe = probe_, recovery, number, session,
                        notificationPolicy](runtime::CancellationToken token) -> QCoro::Task<void> {
            LaunchAppResult result;
            try {
                auto launching = probe->launch(runtime::CallContext{
                    .cancellation = token, .notificationPolicy = notificationPolicy});
                result = co_await std::move(launching);
            } catch (...) {
                // A probe that throws after all counts as the service being unavailable.
                result = LaunchAppResult::failed(kServiceUnavailable);
            }
            // Locked only after the answer, so a probe under way does not keep the gate alive.
            const auto gate = weak.lock();
            if (!gate) {
                co_return;
            }
            auto handling = gate->handle(std::move(result), recovery, number, session);
            co_await std::move(handling);
            gate->probeTasks_.erase(number);
        });
    probeTasks_.emplace(number, task);
    return task;
}

QCoro::Task<void> ClientUpdateGate::handle(LaunchAppResult result, bool recovery,
                                           std::uint64_t number, std::uint64_t session) {
    // The session check stops an answer from before a stop and restart, even an update
    // requirement, which the generation check below lets through. A blocked gate takes no further
    // answer.
    if (!started_ || session_ != session || state_.isBlocked()) {
        co_return;
    }
    // An update requirement applies even when newer work has begun; anything else only while it
    // is the newest.
    if (!std::holds_alternative<LaunchAppResult::UpdateRequired>(result.value) &&
        generation_ != number) {
        co_return;
    }
    const auto transition = ClientUpdateGateLogic::apply(state_, result, recovery);
    // Published before the commands run, so the new state does not wait for storage.
    if (transition.state != state_) {
        publish(transition.state);
    }
    for (const auto& command : transition.commands) {
        if (const auto* persist = std::get_if<ClientUpdateGateCommand::Persist>(&command.value)) {
            try {
                auto recording = policy_.record(persist->policy);
                co_await std::move(recording);
            } catch (...) {
                // The gate stays blocked for this process; the next start asks the server again.
            }
            continue;
        }
        // The remaining command clears the stored policy. Ready follows only when that worked;
        // otherwise the recovery fails with STORAGE.
        bool cleared = true;
        try {
            auto clearing = policy_.clear();
            co_await std::move(clearing);
        } catch (...) {
            cleared = false;
        }
        if (clearStillApplies(number)) {
            publish(cleared ? GateState{GateState::Ready{}}
                            : GateState{GateState::RecoveryFailed{kStorage}});
        }
        if (!cleared) {
            break;
        }
    }
}

// Checked after the wait for storage, when the gate may have been stopped, blocked or given newer
// work. The session needs no check, as each start raises the generation too.
bool ClientUpdateGate::clearStillApplies(std::uint64_t number) const {
    return started_ && generation_ == number && !state_.isBlocked();
}

void ClientUpdateGate::publish(ClientUpdateGateState state) {
    state_ = std::move(state);
    if (onStateChange_) {
        // Calls a copy, so the callback may replace `onStateChange_` while it runs. `state_` is
        // already the new one by then.
        const auto callback = onStateChange_;
        callback(state_);
    }
}

}  // namespace quorla::app_logic
