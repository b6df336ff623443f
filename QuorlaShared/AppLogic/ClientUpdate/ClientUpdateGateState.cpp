/*
 * Answers from the alternative the variant holds, so there is no separate flag to keep in step.
 */
#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"

#include <array>

namespace quorla::app_logic {

std::string_view ClientUpdateGateState::status() const {
    // Indexed by `value.index()`, so the strings must stay in the order of the variant's
    // alternatives.
    static constexpr std::array<std::string_view, std::variant_size_v<decltype(value)>> kStatuses{
        "BLOCKED", "RECOVERY_FAILED", "CHECKING", "RECOVERING", "READY"};
    return kStatuses[value.index()];
}

bool ClientUpdateGateState::isBlocked() const {
    return std::holds_alternative<Blocked>(value);
}

bool ClientUpdateGateState::isRecovery() const {
    return std::holds_alternative<Recovering>(value) ||
           std::holds_alternative<RecoveryFailed>(value);
}

}  // namespace quorla::app_logic
