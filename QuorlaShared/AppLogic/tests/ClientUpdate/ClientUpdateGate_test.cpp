/*
 * Drives the whole gate over fakes for the store, the probe and the application lifecycle. Start
 * reads the stored record: with none the gate is ready at once, a readable one is compared with
 * the running version, and an unreadable one or a failing read holds start back until an online
 * check is answered. A fake probe waits until the test answers it, and runUntilIdle lets the gate
 * take in what has happened, so the order of these calls decides what a test sees.
 */
#include "AppLogic/ClientUpdate/ClientUpdateGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/ClientUpdate/LaunchAppController.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "AppLogic/testing/ClientUpdate/FakeLaunchAppProbing.h"
#include "AppLogic/testing/ClientUpdate/StoredPolicyRecords.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace client_update_gate_test {

using State = ClientUpdateGateState;
using Statuses = std::vector<std::string>;
using runtime::RPCErrorNotificationPolicy;
using runtime::runToCompletion;
using runtime::runUntilIdle;

constexpr const char* kKey = testing::kStoredPolicyKey;
constexpr const char* kRecord = testing::kStoredPolicyRecord;
const ClientUpdatePolicy& kPolicy = testing::kStoredPolicy;
// Higher than the stored policy, to show that a gate already blocked does not take over a later
// requirement.
const ClientUpdatePolicy kNewerPolicy{.minimumSupportedAppVersion = "3.0.0",
                                      .storeUrl = "https://store.example.com/"};
// Both policy fields are there, but with the extra version key the gate treats the record as
// unreadable: a start goes to Recovering instead of blocking at 2.0.0.
constexpr char kUnreadableRecord[] =
    R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://store.example.com/","version":true})";

// Wires one gate to the fakes and collects the statuses it reports. The default running version
// 1.9.9 lies below the stored 2.0.0, so a readable record blocks unless a test passes a higher
// version.
struct Fixture {
    // A given launchProbe takes the place of the fake; probe then receives no calls, and the
    // destructor finds none waiting.
    explicit Fixture(std::string runningVersion = "1.9.9",
                     std::shared_ptr<LaunchAppProbing> launchProbe = nullptr)
        : gate(ClientUpdateGate::create(PersistentClientUpdatePolicy(store),
                                        std::move(runningVersion),
                                        launchProbe ? std::move(launchProbe) : probe, lifecycle)) {
        gate->setOnStateChange(
            [this](const State& state) { statuses.emplace_back(state.status()); });
    }

    // A probe left waiting holds the fake through its own frame, and the fake holds the frame
    // through its promise: once started and answered, each ends instead of leaking.
    ~Fixture() {
        // Null once a test has dropped the gate itself.
        if (gate) {
            gate->stop();
        }
        // Lets a probe that has begun but not yet run reach the fake, so that waiting() counts it.
        runUntilIdle();
        while (probe->launches.waiting() > 0) {
            probe->launches.answer(LaunchAppResult::failed("OFFLINE"));
            runUntilIdle();
        }
    }
    // The state callback captures this, so a copy would share a gate that still writes into the
    // first fixture's statuses.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Lets the application leave and become active again, as the lifecycle stream tells it.
    void reactivate() {
        // Ends at idle, so a probe begun by the activation is already waiting when this returns.
        lifecycle->setPhase(AppLifecyclePhase::inactive);
        lifecycle->setPhase(AppLifecyclePhase::active);
        runUntilIdle();
    }

    // The index counts probes from 0 in the order they were made; after startIntoRecoveryFailed
    // the next one is 1.
    [[nodiscard]] RPCErrorNotificationPolicy policyOfProbe(std::size_t index) const {
        return std::get<0>(probe->launches.calls().at(index)).notificationPolicy;
    }

    // Starts with an unreadable record and fails the re-check, leaving the gate recovery failed.
    void startIntoRecoveryFailed() {
        // Uses up one probe and clears the statuses at the end, so a test sees just the changes it
        // causes. The assertion returns from this helper alone, not from the calling test.
        store->values[kKey] = kUnreadableRecord;
        auto starting = gate->start();
        runUntilIdle();
        probe->launches.answer(LaunchAppResult::failed("OFFLINE"));
        runToCompletion(std::move(starting));
        ASSERT_EQ(gate->state(), State{State::RecoveryFailed{"OFFLINE"}});
        statuses.clear();
    }

    std::shared_ptr<testing::InMemorySecureStore> store =
        std::make_shared<testing::InMemorySecureStore>();
    std::shared_ptr<testing::FakeLaunchAppProbing> probe =
        std::make_shared<testing::FakeLaunchAppProbing>();
    std::shared_ptr<testing::FakeAppLifecycleSource> lifecycle =
        std::make_shared<testing::FakeAppLifecycleSource>();
    Statuses statuses;
    // Declared last because it is built from the fakes above, and members are built in declaration
    // order. Destruction runs in reverse, so this reference is released before the statuses its
    // callback writes to.
    std::shared_ptr<ClientUpdateGate> gate;
};

TEST(ClientUpdateGateTest, WithoutARecordTheGateIsReadyAtOnceAndProbesWhileActive) {
    Fixture fixture;
    EXPECT_EQ(fixture.gate->state(), State{State::Checking{}});

    // Completes although no probe has been answered: without a record, start does not wait for the
    // server.
    runToCompletion(fixture.gate->start());

    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    runUntilIdle();
    ASSERT_EQ(fixture.probe->launches.count(), 1u);
    // Probes made by start run under this policy, while a retry asked for through retryRecovery
    // uses allFailures.
    EXPECT_EQ(fixture.policyOfProbe(0), RPCErrorNotificationPolicy::serverMessagesOnly);
    fixture.probe->launches.answer(LaunchAppResult::failed("OFFLINE"));
    runUntilIdle();
    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    // The failed probe adds no second entry, since outside recovery a failure changes nothing.
    EXPECT_EQ(fixture.statuses, Statuses{"READY"});
}

TEST(ClientUpdateGateTest, AnInactiveApplicationIsProbedWhenItBecomesActive) {
    Fixture fixture;
    // Set before start, which probes right away in an active application.
    fixture.lifecycle->setPhase(AppLifecyclePhase::background);

    runToCompletion(fixture.gate->start());
    runUntilIdle();

    EXPECT_EQ(fixture.probe->launches.count(), 0u);
    fixture.lifecycle->setPhase(AppLifecyclePhase::active);
    runUntilIdle();
    EXPECT_EQ(fixture.probe->launches.count(), 1u);
    fixture.probe->launches.answer(LaunchAppResult::updateRequired(kPolicy));
    runUntilIdle();
    EXPECT_EQ(fixture.gate->state(), State{State::Blocked{kPolicy}});
    EXPECT_EQ(fixture.store->values.at(kKey), kRecord);
}

TEST(ClientUpdateGateTest, AStoredRecordBlocksUntilTheRunningVersionReachesIt) {
    struct Case {
        const char* running;
        State state;
        bool recordKept;
    };
    // A pre-release comes before its release, so 2.0.0-beta.1 is still below 2.0.0 and stays
    // blocked. 2.0.1 has passed it, so the record is removed and the gate is ready.
    for (const Case& each : {Case{"1.9.9", {State::Blocked{kPolicy}}, true},
                             Case{"2.0.0-beta.1", {State::Blocked{kPolicy}}, true},
                             Case{"2.0.1", {State::Ready{}}, false}}) {
        SCOPED_TRACE(each.running);
        Fixture fixture(each.running);
        // In the background start makes no probe, so the count below comes from reactivate alone.
        fixture.lifecycle->setPhase(AppLifecyclePhase::background);
        fixture.store->values[kKey] = kRecord;

        runToCompletion(fixture.gate->start());
        fixture.reactivate();

        EXPECT_EQ(fixture.gate->state(), each.state);
        EXPECT_EQ(fixture.store->values.contains(kKey), each.recordKept);
        // Blocked never asks the server, not even on becoming active.
        EXPECT_EQ(fixture.probe->launches.count(), each.recordKept ? 0u : 1u);
    }
}

TEST(ClientUpdateGateTest, AnUnreadableRecordIsRecheckedOnlineBeforeStartReturns) {
    Fixture fixture;
    fixture.store->values[kKey] = kUnreadableRecord;

    auto starting = fixture.gate->start();
    // Runs to idle, not to completion, because start is now waiting for the probe and cannot end
    // before it is answered.
    runUntilIdle();

    EXPECT_EQ(fixture.gate->state(), State{State::Recovering{}});
    EXPECT_FALSE(starting.isReady());
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runToCompletion(std::move(starting));
    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    EXPECT_FALSE(fixture.store->values.contains(kKey));
    // One check gives one RECOVERING: the Recovering state that a supported answer leads to while
    // the record is removed is not reported again.
    EXPECT_EQ(fixture.statuses, (Statuses{"RECOVERING", "READY"}));
}

TEST(ClientUpdateGateTest, AFailingStoreIsRecheckedOnlineToo) {
    Fixture fixture;
    // A read that throws leaves open whether a requirement is stored, so it is handled like an
    // unreadable record and not like a missing one, which would make the gate ready.
    fixture.store->getError = std::make_exception_ptr(std::runtime_error("locked"));

    auto starting = fixture.gate->start();
    runUntilIdle();
    fixture.probe->launches.answer(LaunchAppResult::failed("SERVICE_UNAVAILABLE"));
    runToCompletion(std::move(starting));

    EXPECT_EQ(fixture.gate->state(), State{State::RecoveryFailed{"SERVICE_UNAVAILABLE"}});
}

TEST(ClientUpdateGateTest, ARecordThatCannotBeRemovedAfterARecheckFailsWithStorage) {
    Fixture fixture;
    fixture.store->values[kKey] = kUnreadableRecord;
    fixture.store->removeError = std::make_exception_ptr(std::runtime_error("locked"));

    auto starting = fixture.gate->start();
    runUntilIdle();
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runToCompletion(std::move(starting));

    // A supported answer is not enough to become ready while the old record cannot be removed; the
    // failure then carries STORAGE, not a reason from the server.
    EXPECT_EQ(fixture.gate->state(), State{State::RecoveryFailed{"STORAGE"}});
}

TEST(ClientUpdateGateTest, RetryingAFailedRecoveryReportsEveryFailure) {
    Fixture fixture;
    fixture.startIntoRecoveryFailed();

    auto retrying = fixture.gate->retryRecovery();
    runUntilIdle();

    EXPECT_EQ(fixture.gate->state(), State{State::Recovering{}});
    EXPECT_EQ(fixture.policyOfProbe(1), RPCErrorNotificationPolicy::allFailures);
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runToCompletion(std::move(retrying));
    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    EXPECT_EQ(fixture.statuses, (Statuses{"RECOVERING", "READY"}));
}

TEST(ClientUpdateGateTest, RetryingOutsideAFailedRecoveryDoesNothing) {
    Fixture fixture;
    runToCompletion(fixture.gate->start());
    runUntilIdle();
    fixture.statuses.clear();

    runToCompletion(fixture.gate->retryRecovery());

    // The one call is the probe made by start. It is still waiting, and the fixture's destructor
    // answers it.
    EXPECT_EQ(fixture.probe->launches.count(), 1u);
    EXPECT_TRUE(fixture.statuses.empty());
}

TEST(ClientUpdateGateTest, AnOlderProbesAnswerIsDroppedOnceANewerOneBegan) {
    Fixture fixture;
    fixture.startIntoRecoveryFailed();
    // A readable record is put in place so that a removal caused by the older answer would show.
    fixture.store->values[kKey] = kRecord;
    fixture.reactivate();
    fixture.reactivate();
    ASSERT_EQ(fixture.probe->launches.waiting(), 2u);

    // The fake answers the oldest waiting probe first, so this goes to the check that a second
    // activation has already replaced. Taken as current, it would clear the record and make the
    // gate ready.
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runUntilIdle();

    EXPECT_EQ(fixture.gate->state(), State{State::Recovering{}});
    EXPECT_TRUE(fixture.store->values.contains(kKey));
    // This answer belongs to the newest check and therefore decides the state.
    fixture.probe->launches.answer(LaunchAppResult::failed("OFFLINE"));
    runUntilIdle();
    EXPECT_EQ(fixture.gate->state(), State{State::RecoveryFailed{"OFFLINE"}});
    EXPECT_TRUE(fixture.store->values.contains(kKey));
}

TEST(ClientUpdateGateTest, AnOlderProbesRequirementStillBlocksAndBlockedStays) {
    Fixture fixture;
    fixture.startIntoRecoveryFailed();
    fixture.reactivate();
    fixture.reactivate();

    // Unlike a supported answer, a requirement counts even from a replaced check; dropping it
    // would let a version run that the server has refused. The supported answer after it belongs
    // to the newer check, yet can no longer lift the block.
    fixture.probe->launches.answer(LaunchAppResult::updateRequired(kPolicy));
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runUntilIdle();
    runToCompletion(fixture.gate->acceptAuthoritativeResult(LaunchAppResult::supported()));
    // Blocked keeps the policy it was entered with: 3.0.0 after 2.0.0 changes neither the state
    // nor the stored record.
    runToCompletion(
        fixture.gate->acceptAuthoritativeResult(LaunchAppResult::updateRequired(kNewerPolicy)));

    EXPECT_EQ(fixture.gate->state(), State{State::Blocked{kPolicy}});
    EXPECT_EQ(fixture.store->values.at(kKey), kRecord);
    // Each activation began a check and reported RECOVERING, though the state was already the same
    // the second time.
    EXPECT_EQ(fixture.statuses, (Statuses{"RECOVERING", "RECOVERING", "BLOCKED"}));
}

TEST(ClientUpdateGateTest, AnAuthoritativeRequirementBlocksEvenIfItCannotBeStored) {
    Fixture fixture;
    runToCompletion(fixture.gate->start());
    fixture.store->setError = std::make_exception_ptr(std::runtime_error("locked"));

    // LaunchAppController refuses a two-part version, but a policy handed in directly blocks all
    // the same. With the store failing as well, the block lives in the state alone.
    runToCompletion(fixture.gate->acceptAuthoritativeResult(LaunchAppResult::updateRequired(
        {.minimumSupportedAppVersion = "2.0", .storeUrl = "https://store.example.com/"})));

    EXPECT_TRUE(fixture.gate->state().isBlocked());
    EXPECT_FALSE(fixture.store->values.contains(kKey));
}

TEST(ClientUpdateGateTest, AnAuthoritativeResultInRecoveryCountsAsARecheck) {
    Fixture fixture;
    fixture.startIntoRecoveryFailed();
    fixture.store->values[kKey] = kRecord;

    // No probe is answered here: the result handed in takes the place of the check, so the record
    // is cleared and the gate becomes ready.
    runToCompletion(fixture.gate->acceptAuthoritativeResult(LaunchAppResult::supported()));

    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    EXPECT_FALSE(fixture.store->values.contains(kKey));
}

TEST(ClientUpdateGateTest, AfterStopResultsAreDroppedAndActivationProbesNothing) {
    Fixture fixture;
    runToCompletion(fixture.gate->start());
    runUntilIdle();
    ASSERT_EQ(fixture.probe->launches.count(), 1u);

    fixture.gate->stop();
    runUntilIdle();

    // Stop cancels the running probe's token and gives up the lifecycle stream. The fake's call
    // stays open even so, which lets the late answer below arrive.
    EXPECT_TRUE(std::get<0>(fixture.probe->launches.calls()[0]).cancellation.isCancelled());
    EXPECT_EQ(fixture.lifecycle->streamCount(), 0u);
    fixture.probe->launches.answer(LaunchAppResult::updateRequired(kPolicy));
    // Called directly, because after stop no stream is left to carry the phase to the gate.
    fixture.gate->receive(AppLifecyclePhase::active);
    runUntilIdle();
    EXPECT_EQ(fixture.gate->state(), State{State::Ready{}});
    EXPECT_EQ(fixture.probe->launches.count(), 1u);
    EXPECT_FALSE(fixture.store->values.contains(kKey));
}

TEST(ClientUpdateGateTest, AStartAfterStopIsANewSessionThatReadsTheRecordAgain) {
    Fixture fixture;
    runToCompletion(fixture.gate->start());
    runUntilIdle();
    fixture.gate->stop();
    fixture.store->values[kKey] = kRecord;

    runToCompletion(fixture.gate->start());
    // Answers the probe of the first session. The second one is blocked by the record and makes
    // none, so the count stays at 1 and the late answer cannot lift the block.
    fixture.probe->launches.answer(LaunchAppResult::supported());
    runUntilIdle();

    EXPECT_EQ(fixture.gate->state(), State{State::Blocked{kPolicy}});
    EXPECT_EQ(fixture.probe->launches.count(), 1u);
}

TEST(ClientUpdateGateTest, AReadThatEndsAfterStopChangesNothing) {
    Fixture fixture;
    fixture.store->holdReads = true;
    fixture.store->values[kKey] = kRecord;
    auto starting = fixture.gate->start();
    runUntilIdle();

    fixture.gate->stop();
    // The read now delivers a record that would block 1.9.9, but its session is over. Start still
    // has to complete, or its caller would wait forever.
    fixture.store->heldReads.answer();
    runToCompletion(std::move(starting));

    EXPECT_EQ(fixture.gate->state(), State{State::Checking{}});
    EXPECT_TRUE(fixture.statuses.empty());
}

TEST(ClientUpdateGateTest, AProbeAnsweredAfterTheGateIsGoneDoesNothing) {
    Fixture fixture;
    runToCompletion(fixture.gate->start());
    runUntilIdle();
    const std::weak_ptr<ClientUpdateGate> weak = fixture.gate;

    // The fixture holds the last reference, so the expired pointer below shows that neither the
    // waiting probe nor the lifecycle stream keeps the gate alive.
    fixture.gate.reset();
    fixture.probe->launches.answer(LaunchAppResult::updateRequired(kPolicy));
    runUntilIdle();

    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(fixture.store->values.contains(kKey));
    EXPECT_EQ(fixture.lifecycle->streamCount(), 0u);
}

TEST(ClientUpdateGateTest, RunsOverTheServersLaunchCheck) {
    const auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    taskapp::v1::LaunchAppResponse response;
    response.mutable_update_required()->set_minimum_supported_app_version("2.0.0");
    response.mutable_update_required()->set_store_url("HTTPS://Store.Example.com");
    rpc->answer(response);
    Fixture fixture("1.9.9", std::make_shared<LaunchAppController>(rpc));

    runToCompletion(fixture.gate->start());
    runUntilIdle();

    const ClientUpdatePolicy asReceived{.minimumSupportedAppVersion = "2.0.0",
                                        .storeUrl = "HTTPS://Store.Example.com"};
    EXPECT_EQ(fixture.gate->state(), State{State::Blocked{asReceived}});
    // The state keeps the address as the server sent it, upper case included, while the stored
    // text is the same record that kPolicy gives. The address is therefore normalised on the way
    // into the store.
    EXPECT_EQ(fixture.store->values.at(kKey), kRecord);
    EXPECT_EQ(rpc->calls().at(0).context.notificationPolicy,
              RPCErrorNotificationPolicy::serverMessagesOnly);
}

}  // namespace client_update_gate_test
}  // namespace quorla::app_logic
