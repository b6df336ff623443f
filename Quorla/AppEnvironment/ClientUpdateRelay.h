// Carries an update-required answer of a client built before the client update gate's store to
// that store, once it exists.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

#include "AppComposition/ClientUpdateGateStore.h"
#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"

namespace quorla::app {

// Main thread only; shared by the clients that report through it. Holds the store weakly.
class ClientUpdateRelay {
public:
    // Set once the store is built.
    void setGate(app_composition::ClientUpdateGateStore* gate) { gate_ = gate; }

    // The store accepts an update-required result with `policy`; without a live store the report
    // is dropped.
    QCoro::Task<void> report(app_logic::ClientUpdatePolicy policy);

private:
    QPointer<app_composition::ClientUpdateGateStore> gate_;
};

}  // namespace quorla::app
