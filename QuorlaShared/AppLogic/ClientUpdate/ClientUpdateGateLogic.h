// The pure transition of the client-update gate on a launch result.
#pragma once

#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/ClientUpdate/LaunchAppResult.h"

namespace quorla::app_logic::ClientUpdateGateLogic {

// Blocked stays blocked whatever comes. Otherwise an update requirement blocks and asks to persist
// its policy; with `recovery` (the result answers a re-check) a failure becomes recovery failed
// with its reason and `supported` stays recovering and asks to clear the record; outside recovery
// a failure or `supported` changes nothing.
[[nodiscard]] ClientUpdateGateTransition apply(const ClientUpdateGateState& state,
                                               const LaunchAppResult& result, bool recovery);

}  // namespace quorla::app_logic::ClientUpdateGateLogic
