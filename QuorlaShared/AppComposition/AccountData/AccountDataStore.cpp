#include "AppComposition/AccountData/AccountDataStore.h"

#include <utility>

#include <QPointer>

#include "AppLogic/AccountData/AccountDataController.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

AccountDataStore::AccountDataStore(std::shared_ptr<app_logic::AccountDataController> controller,
                                   QObject* parent)
    : QObject(parent), controller_(std::move(controller)), state_(controller_->state()) {
    // The controller may outlive the store: its callback holds the store weakly.
    controller_->onStateChange = [store =
                                      QPointer(this)](const app_logic::AccountDataState& state) {
        if (store) {
            runtime::assignIfChanged(store->state_, state,
                                     [&store] { Q_EMIT store->stateChanged(); });
        }
    };
}

AccountDataStore::~AccountDataStore() = default;

}  // namespace quorla::app_composition
