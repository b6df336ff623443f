/*
 * Drives the consent store over a scripted port and checks its two flags, its change signals and
 * the exact order of port calls. A test builds the store with makeStore, then either runs a whole
 * launch through runLaunchFlow or answers gather, complete, form and start by hand to look at the
 * states in between. Work goes on only as the event loop runs, so a test waits for a call to be
 * waiting before it answers it, or drains the loop before it checks that nothing happened. The
 * port's journal shows order, its counts show repetition, and the signal spies show flags that
 * flicker.
 */
#include "AppComposition/Advertising/AdvertisingConsentStore.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/tests/Advertising/ScriptedAdvertisingConsentPort.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace advertising_consent_store_test {

using app_logic::AdvertisingConsentFlowStatus;
using app_logic::AdvertisingConsentSnapshot;
using Journal = std::vector<std::string>;

// Differs from kRefusing in canRequestAds alone, so a different outcome between the two comes from
// that flag.
constexpr AdvertisingConsentSnapshot kAllowing{
    .canRequestAds = true,
    .privacyOptionsRequired = true,
    .flowStatus = AdvertisingConsentFlowStatus::completed};
constexpr AdvertisingConsentSnapshot kRefusing{
    .canRequestAds = false,
    .privacyOptionsRequired = true,
    .flowStatus = AdvertisingConsentFlowStatus::completed};

// A store over a port whose answers are held until the test gives them.
class AdvertisingConsentStoreTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so calls still held are failed and their
    // coroutines unwind while the store and the port exist. The port is null when a test ends
    // before makeStore.
    ~AdvertisingConsentStoreTest() override {
        if (port_) {
            port_->failWaiting();
        }
        runtime::runUntilIdle();
    }

    // Builds the store over a port answering `canRequestAdsAtOnce` at once.
    void makeStore(bool canRequestAdsAtOnce) {
        port_ = std::make_shared<testing::ScriptedAdvertisingConsentPort>(canRequestAdsAtOnce);
        store_ = std::make_unique<AdvertisingConsentStore>(port_);
        // The spies are attached after the constructor has returned, so they count only changes
        // made from then on.
        canRequestAdsChanges_ = std::make_unique<QSignalSpy>(
            store_.get(), &AdvertisingConsentStore::canRequestAdsChanged);
        privacyOptionsChanges_ = std::make_unique<QSignalSpy>(
            store_.get(), &AdvertisingConsentStore::privacyOptionsRequiredChanged);
    }

    // Runs the launch flow over `snapshot` (completed, so its completion is told) and lets a
    // start it asks for answer `started`.
    void runLaunchFlow(AdvertisingConsentSnapshot snapshot, bool started) {
        auto launch = store_->notificationPermissionDidResolve();
        port_->gather.answer(snapshot);
        if (snapshot.flowStatus == AdvertisingConsentFlowStatus::completed) {
            // An ASSERT in this helper leaves the helper only; the test that called it goes on to
            // its own checks.
            ASSERT_TRUE(runtime::runUntil([&] { return port_->complete.waiting() == 1; }));
            port_->complete.answer();
        }
        // The wait also ends when the launch is done, so an allowing snapshot that leads to no
        // start does not hold the helper until the wait gives up.
        if (snapshot.canRequestAds && port_->start.waiting() == 0) {
            ASSERT_TRUE(
                runtime::runUntil([&] { return port_->start.waiting() == 1 || launch.isReady(); }));
        }
        // With a refusing snapshot no start is normally waiting, and `started` then has no effect.
        if (port_->start.waiting() == 1) {
            port_->start.answer(started);
        }
        runtime::runToCompletion(std::move(launch));
    }

    // The test keeps its own reference to the port, so the journal can still be read after the
    // store is released. The spies are declared last and so are destroyed before the store they
    // watch.
    std::shared_ptr<testing::ScriptedAdvertisingConsentPort> port_;
    std::unique_ptr<AdvertisingConsentStore> store_;
    std::unique_ptr<QSignalSpy> canRequestAdsChanges_;
    std::unique_ptr<QSignalSpy> privacyOptionsChanges_;
};

TEST_F(AdvertisingConsentStoreTest, AnAnswerAllowingAdsAtOnceStartsMobileAdsWithoutAFlow) {
    makeStore(true);

    // The store asks for this start by itself after construction; the test has called nothing on
    // it.
    ASSERT_TRUE(runtime::runUntil([&] { return port_->start.waiting() == 1; }));
    // Being allowed to request ads is not enough: the flag turns on only once the start has
    // succeeded.
    EXPECT_FALSE(store_->canRequestAds());
    port_->start.answer(true);

    ASSERT_TRUE(runtime::runUntil([&] { return store_->canRequestAds(); }));
    EXPECT_EQ(port_->journal(), (Journal{"canRequestAds", "startMobileAds"}));
    EXPECT_EQ(canRequestAdsChanges_->count(), 1);
    EXPECT_FALSE(store_->privacyOptionsRequired());
}

TEST_F(AdvertisingConsentStoreTest, AnAnswerRefusingAdsAtOnceStartsNothingUntilASnapshotAllows) {
    makeStore(false);
    // Draining the loop gives an unwanted start the chance to reach the journal before its absence
    // is checked.
    runtime::runUntilIdle();
    EXPECT_EQ(port_->journal(), (Journal{"canRequestAds"}));
    EXPECT_FALSE(store_->canRequestAds());

    runLaunchFlow(kAllowing, true);

    EXPECT_TRUE(store_->canRequestAds());
    EXPECT_TRUE(store_->privacyOptionsRequired());
    EXPECT_EQ(port_->journal(), (Journal{"canRequestAds", "gatherConsent", "consentFlowDidComplete",
                                         "startMobileAds"}));
}

TEST_F(AdvertisingConsentStoreTest, ConcurrentOrLaterPermissionAnswersRunOneFlowAndReturnAfterIt) {
    makeStore(false);

    // Both calls are made before the loop runs again, so the second meets a flow that has not
    // finished.
    auto first = store_->notificationPermissionDidResolve();
    auto second = store_->notificationPermissionDidResolve();
    ASSERT_TRUE(runtime::runUntil([&] { return port_->gather.waiting() == 1; }));
    runtime::runUntilIdle();
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());
    port_->gather.answer(kRefusing);
    ASSERT_TRUE(runtime::runUntil([&] { return port_->complete.waiting() == 1; }));
    // Having the snapshot does not end the flow: both callers also wait until the port's
    // completion call has returned.
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());
    port_->complete.answer();
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));
    // No answer is scripted for this third call, so it can finish only if it asks the port for
    // nothing.
    runtime::runToCompletion(store_->notificationPermissionDidResolve());

    EXPECT_EQ(port_->gather.count(), 1);
    EXPECT_TRUE(store_->privacyOptionsRequired());
    EXPECT_FALSE(store_->canRequestAds());
}

TEST_F(AdvertisingConsentStoreTest, AnUnresolvedFlowIsNotToldCompleteAndIsAppliedAllTheSame) {
    makeStore(false);

    // For the unresolved status runLaunchFlow skips the completion step, and the journal below has
    // no consentFlowDidComplete, yet both flags are taken from the snapshot.
    runLaunchFlow({.canRequestAds = true,
                   .privacyOptionsRequired = true,
                   .flowStatus = AdvertisingConsentFlowStatus::unresolved},
                  true);

    EXPECT_EQ(port_->journal(), (Journal{"canRequestAds", "gatherConsent", "startMobileAds"}));
    EXPECT_TRUE(store_->canRequestAds());
    EXPECT_TRUE(store_->privacyOptionsRequired());
}

TEST_F(AdvertisingConsentStoreTest, OverlappingPrivacyOptionsRequestsShareOneForm) {
    makeStore(false);
    // Leaves ads off and the privacy options required. Without the required flag a presentation
    // would make no port call and the form would never wait.
    runLaunchFlow(kRefusing, false);

    auto first = store_->presentPrivacyOptions();
    auto second = store_->presentPrivacyOptions();
    ASSERT_TRUE(runtime::runUntil([&] { return port_->form.waiting() == 1; }));
    runtime::runUntilIdle();
    EXPECT_FALSE(second.isReady());
    port_->form.answer(kAllowing);
    // The form's snapshot allows ads, so the presentation goes on into a start, and both callers
    // wait for that too.
    ASSERT_TRUE(runtime::runUntil([&] { return port_->start.waiting() == 1; }));
    EXPECT_FALSE(first.isReady());
    EXPECT_FALSE(second.isReady());
    port_->start.answer(true);
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));

    EXPECT_EQ(port_->form.count(), 1);
    EXPECT_TRUE(store_->canRequestAds());

    // The finished presentation is cleared: the next request shows the form again.
    auto third = store_->presentPrivacyOptions();
    ASSERT_TRUE(runtime::runUntil([&] { return port_->form.waiting() == 1; }));
    port_->form.answer(kAllowing);
    runtime::runToCompletion(std::move(third));
    EXPECT_EQ(port_->form.count(), 2);
    // A start that succeeded is kept: ads are not started again.
    EXPECT_EQ(port_->start.count(), 1);
}

TEST_F(AdvertisingConsentStoreTest, PrivacyOptionsWaitForARunningLaunchFlowAndFollowTheFlagItLeft) {
    struct Case {
        const char* name;
        bool required;
        Journal expected;
    };
    const Case cases[] = {
        {"not required: no port call",
         false,
         {"canRequestAds", "gatherConsent", "consentFlowDidComplete"}},
        {"required: the form is shown",
         true,
         {"canRequestAds", "gatherConsent", "consentFlowDidComplete", "presentPrivacyOptionsForm"}},
    };
    // makeStore gives each row a new port and store, so each journal begins again at
    // canRequestAds.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        makeStore(false);
        auto launch = store_->notificationPermissionDidResolve();
        ASSERT_TRUE(runtime::runUntil([&] { return port_->gather.waiting() == 1; }));

        auto presenting = store_->presentPrivacyOptions();
        // The flag is still false here. A request that read it now would finish at once and skip
        // the form in the second row, so it has to wait for the flow and read the flag afterwards.
        runtime::runUntilIdle();
        EXPECT_FALSE(presenting.isReady());
        port_->gather.answer({.canRequestAds = false,
                              .privacyOptionsRequired = row.required,
                              .flowStatus = AdvertisingConsentFlowStatus::completed});
        ASSERT_TRUE(runtime::runUntil([&] { return port_->complete.waiting() == 1; }));
        port_->complete.answer();
        if (row.required) {
            ASSERT_TRUE(runtime::runUntil([&] { return port_->form.waiting() == 1; }));
            port_->form.answer(kRefusing);
        }
        runtime::runToCompletion(std::move(presenting));
        runtime::runToCompletion(std::move(launch));

        EXPECT_EQ(port_->journal(), row.expected);
        // The next makeStore replaces this port, and the destructor reaches only the last one, so
        // each row fails its own leftovers.
        port_->failWaiting();
    }
}

TEST_F(AdvertisingConsentStoreTest, PrivacyOptionsNeverStartTheLaunchFlow) {
    makeStore(false);

    // Finishes with no scripted answer: no flow has run, so the required flag is false, and the
    // one journal entry comes from construction.
    runtime::runToCompletion(store_->presentPrivacyOptions());

    EXPECT_EQ(port_->journal(), (Journal{"canRequestAds"}));
}

TEST_F(AdvertisingConsentStoreTest, ConsentWithdrawnWhileAStartRunsLeavesAdsOffWhenItSucceeds) {
    makeStore(true);
    ASSERT_TRUE(runtime::runUntil([&] { return port_->start.waiting() == 1; }));

    auto launch = store_->notificationPermissionDidResolve();
    port_->gather.answer(kRefusing);
    ASSERT_TRUE(runtime::runUntil([&] { return port_->complete.waiting() == 1; }));
    port_->complete.answer();
    // The launch ends while the earlier start is still waiting, so a refusing flow does not wait
    // for it.
    runtime::runToCompletion(std::move(launch));
    port_->start.answer(true);
    runtime::runUntilIdle();

    EXPECT_FALSE(store_->canRequestAds());
    // Zero changes shows that the late success did not turn ads on even briefly; a final value of
    // false alone would not show that.
    EXPECT_EQ(canRequestAdsChanges_->count(), 0);
    EXPECT_EQ(port_->start.count(), 1);
}

TEST_F(AdvertisingConsentStoreTest, AFailedStartIsMadeAgainByTheNextAllowingSnapshot) {
    makeStore(true);
    ASSERT_TRUE(runtime::runUntil([&] { return port_->start.waiting() == 1; }));
    port_->start.answer(false);
    runtime::runUntilIdle();
    EXPECT_FALSE(store_->canRequestAds());

    runLaunchFlow(kAllowing, true);

    // One start comes from construction and one from the launch's snapshot. The failed one changed
    // no flag, hence a single signal.
    EXPECT_EQ(port_->start.count(), 2);
    EXPECT_TRUE(store_->canRequestAds());
    EXPECT_EQ(canRequestAdsChanges_->count(), 1);
}

TEST_F(AdvertisingConsentStoreTest, ASnapshotRefusingAdsTurnsThemOffAtOnceWithoutAStart) {
    makeStore(false);
    runLaunchFlow(kAllowing, true);
    ASSERT_TRUE(store_->canRequestAds());

    auto presenting = store_->presentPrivacyOptions();
    ASSERT_TRUE(runtime::runUntil([&] { return port_->form.waiting() == 1; }));
    port_->form.answer({.canRequestAds = false,
                        .privacyOptionsRequired = false,
                        .flowStatus = AdvertisingConsentFlowStatus::unresolved});
    // Finishes with no further answer, since turning ads off needs nothing from the port.
    runtime::runToCompletion(std::move(presenting));

    EXPECT_FALSE(store_->canRequestAds());
    EXPECT_FALSE(store_->privacyOptionsRequired());
    EXPECT_EQ(port_->start.count(), 1);
    // Each flag changed twice: on with the launch's snapshot, off with the form's.
    EXPECT_EQ(canRequestAdsChanges_->count(), 2);
    EXPECT_EQ(privacyOptionsChanges_->count(), 2);
}

TEST_F(AdvertisingConsentStoreTest, AStoreReleasedDuringAFlowIsLeftAloneByIt) {
    makeStore(false);
    auto launch = store_->notificationPermissionDidResolve();
    ASSERT_TRUE(runtime::runUntil([&] { return port_->gather.waiting() == 1; }));

    // The store goes while its flow is suspended in gather, so the rest of the flow must not touch
    // it. The allowing snapshot would otherwise lead to a start.
    store_.reset();
    port_->gather.answer(kAllowing);
    ASSERT_TRUE(runtime::runUntil([&] { return port_->complete.waiting() == 1; }));
    port_->complete.answer();
    runtime::runToCompletion(std::move(launch));

    // The consent service is told of its completed flow; nothing is started for a store gone.
    EXPECT_EQ(port_->journal(),
              (Journal{"canRequestAds", "gatherConsent", "consentFlowDidComplete"}));
}

}  // namespace advertising_consent_store_test
}  // namespace quorla::app_composition
