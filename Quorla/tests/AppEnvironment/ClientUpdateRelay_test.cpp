/*
 * Reports update policies through the relay before a gate store is set, while one is set and after
 * it is destroyed. Only the report in the middle may change the gate's state.
 */
#include "Quorla/AppEnvironment/ClientUpdateRelay.h"

#include <memory>

#include <gtest/gtest.h>

#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace client_update_relay_test {

using app_logic::ClientUpdateGateState;
using app_logic::ClientUpdatePolicy;
using app_logic::LaunchAppResult;
using runtime::runToCompletion;

const ClientUpdatePolicy kPolicy{.minimumSupportedAppVersion = "2.0.0",
                                 .storeUrl = "https://example.invalid/app"};
// Differs from the first policy, so a report that still got through after the store's end would be
// seen in the state.
const ClientUpdatePolicy kNewerPolicy{.minimumSupportedAppVersion = "3.0.0",
                                      .storeUrl = "https://example.invalid/app"};

TEST(ClientUpdateRelayTest, ReachesTheGateStoreOnlyWhileItExists) {
    app_composition::testing::ClientUpdateGateHarness harness;
    ClientUpdateRelay relay;
    // Reported before the store is built: nobody hears it.
    runToCompletion(relay.report(kPolicy));
    auto store = std::make_unique<app_composition::ClientUpdateGateStore>(harness.gate);
    // The test keeps ownership of the store and later destroys it without telling the relay.
    relay.setGate(store.get());
    runToCompletion(store->start());
    harness.probe->launches.answer(LaunchAppResult::supported());
    runtime::runUntilIdle();
    // Ready, and not Blocked, shows that the report made before the store existed was not kept for
    // later.
    ASSERT_EQ(store->state(), ClientUpdateGateState{ClientUpdateGateState::Ready{}});

    runToCompletion(relay.report(kPolicy));
    EXPECT_EQ(store->state(), ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});

    store.reset();
    runToCompletion(relay.report(kNewerPolicy));
    // Read from the gate, as the store is gone: it must still hold 2.0.0, not 3.0.0.
    EXPECT_EQ(harness.gate->state(),
              ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});
}

}  // namespace client_update_relay_test
}  // namespace quorla::app
