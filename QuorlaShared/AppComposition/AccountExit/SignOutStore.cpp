#include "AppComposition/AccountExit/SignOutStore.h"

#include <utility>

#include <QPointer>

#include "AppLogic/Account/SignOut/SignOutController.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

SignOutStore::SignOutStore(std::shared_ptr<app_logic::SignOutController> controller,
                           QObject* parent)
    : QObject(parent), state_(controller->state()), controller_(std::move(controller)) {
    controller_->setOnStateChange([store = QPointer(this)](const app_logic::SignOutState& state) {
        if (store) {
            runtime::assignIfChanged(store->state_, state,
                                     [&store] { Q_EMIT store->stateChanged(); });
        }
    });
}

SignOutStore::~SignOutStore() = default;

QCoro::Task<app_logic::SignOutControllerResult> SignOutStore::signOut() {
    return controller_->signOut();
}

void SignOutStore::reset() {
    controller_->reset();
}

}  // namespace quorla::app_composition
