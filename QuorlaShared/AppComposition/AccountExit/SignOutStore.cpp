/*
 * Mirrors a controller's state into a QObject and forwards commands to it, so the effect of a
 * command reaches `state_` through the mirror.
 */
#include "AppComposition/AccountExit/SignOutStore.h"

#include <utility>

#include "AppComposition/ControllerStateMirroring.h"
#include "AppLogic/Account/SignOut/SignOutController.h"

namespace quorla::app_composition {

// The state is read before the pointer is moved only because `state_` is declared ahead of
// `controller_`; keep that order.
SignOutStore::SignOutStore(std::shared_ptr<app_logic::SignOutController> controller,
                           QObject* parent)
    : QObject(parent), state_(controller->state()), controller_(std::move(controller)) {
    mirrorControllerState(*controller_, this, &SignOutStore::state_, &SignOutStore::stateChanged);
}

SignOutStore::~SignOutStore() = default;

QCoro::Task<app_logic::SignOutControllerResult> SignOutStore::signOut() {
    return controller_->signOut();
}

void SignOutStore::reset() {
    controller_->reset();
}

}  // namespace quorla::app_composition
