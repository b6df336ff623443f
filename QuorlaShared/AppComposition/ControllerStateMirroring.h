// How a store follows the state of the controller it mirrors.
#pragma once

#include <QPointer>

#include "Runtime/Observation.h"

namespace quorla::app_composition {

// Installs on `controller` (replacing its earlier callback) one that, while `store` exists,
// assigns every reported state to the store's `field` and emits `changed` on a real change; once
// the store is gone it does nothing.
template <class Controller, class Store, class State>
void mirrorControllerState(Controller& controller, Store* store, State Store::*field,
                           void (Store::*changed)()) {
    controller.setOnStateChange(
        [store = QPointer<Store>(store), field, changed](const State& state) {
            if (store) {
                runtime::assignIfChanged((*store).*field, state, [&] { ((*store).*changed)(); });
            }
        });
}

}  // namespace quorla::app_composition
