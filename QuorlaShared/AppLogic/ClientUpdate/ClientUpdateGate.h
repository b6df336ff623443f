// Decides at start and whenever the application becomes active whether this client may be used,
// and keeps an outdated one behind the update screen, across restarts, until it is updated.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/ClientUpdate/LaunchAppProbing.h"
#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"
#include "Runtime/RPCErrorNotificationPolicy.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

// Main thread only, held by a shared_ptr (made by `create`); its public coroutines keep it alive
// while they run. Races are settled by two counters instead of locks: `session` separates
// start/stop cycles and `generation` orders probes, authoritative results and stops, so that only
// the newest result moves the state, except that an update requirement always applies. Probe
// tasks and the lifecycle task hold the gate weakly; `stop()` cancels them. Blocked is final for
// the process.
class ClientUpdateGate : public std::enable_shared_from_this<ClientUpdateGate> {
public:
    using StateChangeCallback = std::function<void(const ClientUpdateGateState&)>;

    [[nodiscard]] static std::shared_ptr<ClientUpdateGate> create(
        PersistentClientUpdatePolicy policy, std::string currentAppVersion,
        std::shared_ptr<LaunchAppProbing> probe, std::shared_ptr<AppLifecycleSource> lifecycle);

    ClientUpdateGate(const ClientUpdateGate&) = delete;
    ClientUpdateGate& operator=(const ClientUpdateGate&) = delete;
    ~ClientUpdateGate();

    [[nodiscard]] const ClientUpdateGateState& state() const { return state_; }

    [[nodiscard]] const StateChangeCallback& onStateChange() const { return onStateChange_; }
    void setOnStateChange(StateChangeCallback callback) { onStateChange_ = std::move(callback); }

    // Once per session: follows the lifecycle and reads the stored policy. A blocking record
    // blocks without asking the server; no record makes the gate ready and probes while the
    // application is active; a record that does not read, or a failing store, starts a re-check
    // (recovering) and returns once that probe has finished.
    QCoro::Task<void> start();

    // An `active` phase while started probes again when ready (a plain check) or in recovery (a
    // re-check); nothing else does anything. Probes begun here are not awaited.
    void receive(AppLifecyclePhase phase);

    // Ends the session: later results of its probes are dropped and its tasks cancelled; the
    // state stays as it is.
    void stop();

    // Only after a failed recovery: re-checks with every failure offered as a notice and returns
    // once that probe has finished.
    QCoro::Task<void> retryRecovery();

    // A result from elsewhere (an update requirement of any server call): handled as the newest
    // result, as a re-check while in recovery; returns once handled.
    QCoro::Task<void> acceptAuthoritativeResult(LaunchAppResult result);

private:
    ClientUpdateGate(PersistentClientUpdatePolicy policy, std::string currentAppVersion,
                     std::shared_ptr<LaunchAppProbing> probe,
                     std::shared_ptr<AppLifecycleSource> lifecycle);

    // The started probe's task, or none when not started.
    std::optional<runtime::TaskHandle<void>> beginProbe(
        bool recovery, runtime::RPCErrorNotificationPolicy notificationPolicy);
    QCoro::Task<void> handle(LaunchAppResult result, bool recovery, std::uint64_t number,
                             std::uint64_t session);
    // Whether a clear command that finished may still move the state.
    [[nodiscard]] bool clearStillApplies(std::uint64_t number) const;
    void publish(ClientUpdateGateState state);

    ClientUpdateGateState state_;
    StateChangeCallback onStateChange_;
    PersistentClientUpdatePolicy policy_;
    std::string currentAppVersion_;
    std::shared_ptr<LaunchAppProbing> probe_;
    std::shared_ptr<AppLifecycleSource> lifecycle_;
    bool started_ = false;
    std::uint64_t session_ = 0;
    std::uint64_t generation_ = 0;
    std::optional<runtime::TaskHandle<void>> lifecycleTask_;
    std::map<std::uint64_t, runtime::TaskHandle<void>> probeTasks_;
};

}  // namespace quorla::app_logic
