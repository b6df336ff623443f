/*
 * Works out the gate's next state and the commands to run for one launch result, doing no storage
 * or network work itself; the checks stand in order of precedence, and each relies on the earlier
 * ones having returned.
 */
#include "AppLogic/ClientUpdate/ClientUpdateGateLogic.h"

namespace quorla::app_logic::ClientUpdateGateLogic {

ClientUpdateGateTransition apply(const ClientUpdateGateState& state, const LaunchAppResult& result,
                                 bool recovery) {
    using State = ClientUpdateGateState;
    using Command = ClientUpdateGateCommand;
    if (state.isBlocked()) {
        return {.state = state, .commands = {}};
    }
    if (const auto* required = std::get_if<LaunchAppResult::UpdateRequired>(&result.value)) {
        return {.state = {State::Blocked{required->policy}},
                .commands = {{Command::Persist{required->policy}}}};
    }
    if (!recovery) {
        return {.state = state, .commands = {}};
    }
    if (const auto* failure = std::get_if<LaunchAppResult::Failed>(&result.value)) {
        return {.state = {State::RecoveryFailed{failure->reason}}, .commands = {}};
    }
    // Only `supported` during a re-check gets here; the stored record still has to go, so the
    // state is not ready yet.
    return {.state = {State::Recovering{}}, .commands = {{Command::Clear{}}}};
}

}  // namespace quorla::app_logic::ClientUpdateGateLogic
