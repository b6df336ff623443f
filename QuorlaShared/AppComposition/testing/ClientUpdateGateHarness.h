// A client update gate over fakes, for the tests of what the application builds over it.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/ClientUpdate/ClientUpdateGate.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/ClientUpdate/FakeLaunchAppProbing.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// The gate of a client at version 1.9.9 with nothing stored, answered by `probe`. At its end it
// stops the gate and answers the launch checks still waiting, so none is left suspended.
struct ClientUpdateGateHarness {
    ClientUpdateGateHarness() = default;
    ClientUpdateGateHarness(const ClientUpdateGateHarness&) = delete;
    ClientUpdateGateHarness& operator=(const ClientUpdateGateHarness&) = delete;
    ~ClientUpdateGateHarness() {
        gate->stop();
        runtime::runUntilIdle();
        while (probe->launches.waiting() > 0) {
            probe->launches.answer(app_logic::LaunchAppResult::failed("OFFLINE"));
            runtime::runUntilIdle();
        }
    }

    std::shared_ptr<app_logic::testing::InMemorySecureStore> secureStore =
        std::make_shared<app_logic::testing::InMemorySecureStore>();
    std::shared_ptr<app_logic::testing::FakeLaunchAppProbing> probe =
        std::make_shared<app_logic::testing::FakeLaunchAppProbing>();
    std::shared_ptr<app_logic::testing::FakeAppLifecycleSource> lifecycle =
        std::make_shared<app_logic::testing::FakeAppLifecycleSource>();
    std::shared_ptr<app_logic::ClientUpdateGate> gate = app_logic::ClientUpdateGate::create(
        app_logic::PersistentClientUpdatePolicy(secureStore), "1.9.9", probe, lifecycle);
};

}  // namespace quorla::app_composition::testing
