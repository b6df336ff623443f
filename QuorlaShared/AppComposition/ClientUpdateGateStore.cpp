/*
 * Hands each command straight to the gate and shows the gate's state through a mirrored copy.
 * Commands go down and return the gate's own task; state comes back only through the callback
 * installed in the constructor.
 */
#include "AppComposition/ClientUpdateGateStore.h"

#include <utility>

#include <QPointer>

#include "AppComposition/ControllerStateMirroring.h"
#include "AppLogic/ClientUpdate/ClientUpdateGate.h"

namespace quorla::app_composition {
namespace {

// A free coroutine with by-value parameters: its frame owns the pointer and the policy, so the
// task can outlive the function object that started it.
QCoro::Task<void> reportUpdateRequired(QPointer<ClientUpdateGateStore> store,
                                       app_logic::ClientUpdatePolicy policy) {
    if (!store) {
        co_return;
    }
    co_await store->acceptAuthoritativeResult(
        app_logic::LaunchAppResult::updateRequired(std::move(policy)));
}

}  // namespace

// `gate` must not be null. `state_` is declared before `gate_`, so the state is read before the
// pointer is moved away; swapping the members would read a moved-from pointer.
ClientUpdateGateStore::ClientUpdateGateStore(std::shared_ptr<app_logic::ClientUpdateGate> gate,
                                             QObject* parent)
    : QObject(parent), state_(gate->state()), gate_(std::move(gate)) {
    mirrorControllerState(*gate_, this, &ClientUpdateGateStore::state_,
                          &ClientUpdateGateStore::stateChanged);
}

ClientUpdateGateStore::~ClientUpdateGateStore() = default;

QCoro::Task<void> ClientUpdateGateStore::start() {
    return gate_->start();
}

void ClientUpdateGateStore::stop() {
    gate_->stop();
}

QCoro::Task<void> ClientUpdateGateStore::retryRecovery() {
    return gate_->retryRecovery();
}

QCoro::Task<void> ClientUpdateGateStore::acceptAuthoritativeResult(
    app_logic::LaunchAppResult result) {
    return gate_->acceptAuthoritativeResult(std::move(result));
}

std::function<QCoro::Task<void>(app_logic::ClientUpdatePolicy)>
ClientUpdateGateStore::updateRequiredReport() {
    return [store = QPointer(this)](app_logic::ClientUpdatePolicy policy) {
        return reportUpdateRequired(store, std::move(policy));
    };
}

}  // namespace quorla::app_composition
