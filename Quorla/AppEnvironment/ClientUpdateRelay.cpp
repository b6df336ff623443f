/*
 * Passes an update-required policy to the gate store as an authoritative launch result, or
 * finishes without effect when no store is alive.
 */
#include "Quorla/AppEnvironment/ClientUpdateRelay.h"

namespace quorla::app {

QCoro::Task<void> ClientUpdateRelay::report(app_logic::ClientUpdatePolicy policy) {
    const QPointer<app_composition::ClientUpdateGateStore> gate = gate_;
    if (!gate) {
        co_return;
    }
    co_await gate->acceptAuthoritativeResult(
        app_logic::LaunchAppResult::updateRequired(std::move(policy)));
}

}  // namespace quorla::app
