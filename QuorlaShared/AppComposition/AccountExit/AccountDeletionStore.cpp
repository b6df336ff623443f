/*
 * Gives one account deletion controller a QObject face: its state is mirrored for observers, and
 * commands are forwarded without touching the mirrored copy directly.
 */
#include "AppComposition/AccountExit/AccountDeletionStore.h"

#include <utility>

#include "AppComposition/ControllerStateMirroring.h"
#include "AppLogic/Account/Deletion/AccountDeletionController.h"

namespace quorla::app_composition {

// `state_` is declared before `controller_` and so is initialised first, while the parameter still
// holds the controller; with the fields swapped it would be read after the move.
AccountDeletionStore::AccountDeletionStore(
    std::shared_ptr<app_logic::AccountDeletionController> controller, QObject* parent)
    : QObject(parent), state_(controller->state()), controller_(std::move(controller)) {
    mirrorControllerState(*controller_, this, &AccountDeletionStore::state_,
                          &AccountDeletionStore::stateChanged);
}

AccountDeletionStore::~AccountDeletionStore() = default;

QCoro::Task<app_logic::AccountDeletionControllerResult> AccountDeletionStore::deleteAccount() {
    return controller_->deleteAccount();
}

void AccountDeletionStore::reset() {
    controller_->reset();
}

}  // namespace quorla::app_composition
