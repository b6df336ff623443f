#include "AppComposition/AccountExit/AccountDeletionStore.h"

#include <utility>

#include <QPointer>

#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

AccountDeletionStore::AccountDeletionStore(
    std::shared_ptr<app_logic::AccountDeletionController> controller, QObject* parent)
    : QObject(parent), state_(controller->state()), controller_(std::move(controller)) {
    controller_->setOnStateChange(
        [store = QPointer(this)](const app_logic::AccountDeletionState& state) {
            if (store) {
                runtime::assignIfChanged(store->state_, state,
                                         [&store] { Q_EMIT store->stateChanged(); });
            }
        });
}

AccountDeletionStore::~AccountDeletionStore() = default;

QCoro::Task<app_logic::AccountDeletionControllerResult> AccountDeletionStore::deleteAccount() {
    return controller_->deleteAccount();
}

void AccountDeletionStore::reset() {
    controller_->reset();
}

}  // namespace quorla::app_composition
