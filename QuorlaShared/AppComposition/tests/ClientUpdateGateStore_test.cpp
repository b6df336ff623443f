/*
 * Checks how a ClientUpdateGateStore mirrors the state of a client update gate and signals changes
 * to it. A store takes the gate's current state when built and from then on follows what the gate
 * reports, in place of any earlier store. Tests move the gate through the store's own calls, or
 * feed states straight into the gate's change handler. Most begin with startReady, which leaves
 * the gate in Ready with one launch check answered.
 */
#include "AppComposition/ClientUpdateGateStore.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace client_update_gate_store_test {

using app_logic::ClientUpdateGateState;
using app_logic::ClientUpdatePolicy;
using app_logic::LaunchAppResult;
using runtime::runToCompletion;
using runtime::runUntilIdle;

const ClientUpdatePolicy kPolicy{.minimumSupportedAppVersion = "2.0.0",
                                 .storeUrl = "https://example.invalid/app"};
const ClientUpdatePolicy kNewerPolicy{.minimumSupportedAppVersion = "3.0.0",
                                      .storeUrl = "https://example.invalid/app"};
const ClientUpdateGateState kReady{ClientUpdateGateState::Ready{}};

class ClientUpdateGateStoreTest : public ::testing::Test {
protected:
    // Starts the gate into ready, its launch check answered `supported`.
    void startReady(ClientUpdateGateStore& store) {
        // start() finishes without waiting for the launch check, so the answer can be given after
        // it; the idle run then lets the gate take that answer in.
        runToCompletion(store.start());
        harness_.probe->launches.answer(LaunchAppResult::supported());
        runUntilIdle();
        ASSERT_EQ(harness_.gate->state(), kReady);
    }

    testing::ClientUpdateGateHarness harness_;
};

TEST_F(ClientUpdateGateStoreTest, NotifiesOnlyWhenTheGateReportsAnotherState) {
    using State = ClientUpdateGateState;
    struct Case {
        const char* name;
        std::vector<State> reported;
        int notifications;
    };
    // Notifications follow from comparing whole states, contents included. Two Blocked states with
    // minimum version "2.0.0" count as one change, while "2.0.0" followed by "3.0.0" counts as two
    // although both are Blocked.
    const std::vector<Case> cases = {
        {"ready twice", {kReady, kReady}, 1},
        {"the same policy twice", {{State::Blocked{kPolicy}}, {State::Blocked{kPolicy}}}, 1},
        {"another policy", {{State::Blocked{kPolicy}}, {State::Blocked{kNewerPolicy}}}, 2},
        {"another recovery failure",
         {{State::RecoveryFailed{"OFFLINE"}}, {State::RecoveryFailed{"STORAGE"}}},
         2},
    };
    for (const auto& [name, reported, notifications] : cases) {
        SCOPED_TRACE(name);
        // A store and spy for each case keep one case's notifications out of the next one's count.
        ClientUpdateGateStore store(harness_.gate);
        QSignalSpy changes(&store, &ClientUpdateGateStore::stateChanged);

        for (const auto& state : reported) {
            // Calls the gate's change handler directly, so a state can be reported twice in a row
            // without finding a flow that would do it.
            harness_.gate->onStateChange()(state);
        }

        EXPECT_EQ(store.state(), reported.back());
        EXPECT_EQ(changes.count(), notifications);
    }
}

TEST_F(ClientUpdateGateStoreTest, FollowsTheGateFromItsStartToABlockingAnswer) {
    ClientUpdateGateStore store(harness_.gate);
    EXPECT_EQ(store.state(), ClientUpdateGateState{});
    QSignalSpy changes(&store, &ClientUpdateGateStore::stateChanged);

    // Ready from the start, and ready again once the launch check answers.
    startReady(store);
    // The second Ready equals the first, so only the move out of the default state is signalled.
    EXPECT_EQ(changes.count(), 1);

    runToCompletion(store.acceptAuthoritativeResult(LaunchAppResult::updateRequired(kPolicy)));

    EXPECT_EQ(store.state(), ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ClientUpdateGateStoreTest, OnlyTheLastStoreOverAGateFollowsIt) {
    auto first = std::make_unique<ClientUpdateGateStore>(harness_.gate);
    startReady(*first);
    // The first store stays alive here, so it stops following because the second took its place,
    // not because it was destroyed.
    ClientUpdateGateStore second(harness_.gate);
    EXPECT_EQ(second.state(), kReady) << "a store takes the gate's state when built";

    runToCompletion(second.acceptAuthoritativeResult(LaunchAppResult::updateRequired(kPolicy)));

    EXPECT_EQ(first->state(), kReady);
    EXPECT_EQ(second.state(), ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});
}

TEST_F(ClientUpdateGateStoreTest, AnUpdateRequirementReportedToTheStoreBlocksTheGateWhileItExists) {
    auto store = std::make_unique<ClientUpdateGateStore>(harness_.gate);
    startReady(*store);
    // The report is a separate callable that can be kept longer than the store, which is what the
    // second half of the test relies on.
    const auto report = store->updateRequiredReport();

    runToCompletion(report(kPolicy));
    EXPECT_EQ(store->state(), ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});

    // Once the store is gone, neither the gate's changes nor a report reach anything.
    store.reset();
    // A different policy makes a leak visible: had this report reached the gate, its state would
    // hold "3.0.0" instead of "2.0.0".
    runToCompletion(report(kNewerPolicy));
    EXPECT_EQ(harness_.gate->state(),
              ClientUpdateGateState{ClientUpdateGateState::Blocked{kPolicy}});
}

TEST_F(ClientUpdateGateStoreTest, ARetryOutsideAFailedRecoveryChangesNothing) {
    ClientUpdateGateStore store(harness_.gate);
    startReady(store);
    QSignalSpy changes(&store, &ClientUpdateGateStore::stateChanged);

    runToCompletion(store.retryRecovery());

    EXPECT_EQ(store.state(), kReady);
    EXPECT_EQ(changes.count(), 0);
    // The one launch check is the one startReady answered, so the retry sent none.
    EXPECT_EQ(harness_.probe->launches.count(), 1u);
}

}  // namespace client_update_gate_store_test
}  // namespace quorla::app_composition
