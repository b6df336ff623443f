/*
 * Drives the analytics engine through scripted ports for consent, context, region and install
 * attribution, and a sink that records calls as text. Consent is resolved on first use and kept.
 * It gates each tracked event, which then passes validation, the user identifier and any
 * attribution properties before it is logged. The engine runs its operations one after another in
 * call order, so many tests hold a port call open and look at what has happened meanwhile. Read
 * counts and the exact sink calls show which steps ran.
 */
#include "AppLogic/Analytics/DefaultProductAnalytics.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/Analytics/ScriptedAnalyticsPorts.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace default_product_analytics_test {

using Calls = std::vector<std::string>;
using enum AnalyticsConsentMode;
using enum AnalyticsConsentSource;
using enum ProductAnalyticsTrackResult;

// A type of its own lets a test tell a scripted failure from any other runtime error.
struct PortError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const ProductEvent kSyncEvent{
    ProductEvent::SyncCompleted{ProductSyncDirection::pull, 3, ProductOperationResult::succeeded}};

class DefaultProductAnalyticsTest : public ::testing::Test {
protected:
    // `region_` is null until this has been called, and each call replaces it. The other ports are
    // shared with the engine, so a test can still change their scripts afterwards. Attribution is
    // left out unless asked for, so tests without it expect no property calls.
    std::shared_ptr<DefaultProductAnalytics> engine(std::optional<std::string> region,
                                                    bool withAttribution = false) {
        region_ = std::make_shared<testing::SetRegion>(std::move(region));
        return DefaultProductAnalytics::create(consent_, context_, region_, sink_,
                                               withAttribution ? attribution_ : nullptr);
    }

    template <class T>
    static T run(QCoro::Task<T> task) {
        return runtime::runToCompletion(std::move(task));
    }

    std::shared_ptr<testing::ScriptedConsentPort> consent_ =
        std::make_shared<testing::ScriptedConsentPort>();
    // The default context is signed in as u1. One entry serves repeated reads, as the tests that
    // track several times without refilling the list rely on.
    std::shared_ptr<testing::ScriptedContextPort> context_ = [] {
        auto port = std::make_shared<testing::ScriptedContextPort>();
        port->contexts = {testing::signedInContext("u1")};
        return port;
    }();
    std::shared_ptr<testing::SetRegion> region_;
    std::shared_ptr<testing::RecordingAnalyticsSink> sink_ =
        std::make_shared<testing::RecordingAnalyticsSink>();
    std::shared_ptr<testing::SetInstallAttribution> attribution_ =
        std::make_shared<testing::SetInstallAttribution>();
};

TEST_F(DefaultProductAnalyticsTest, AnOptInRegionWithoutChoiceSwitchesOffOnceAndTracksNothing) {
    const auto analytics = engine("DE");

    EXPECT_EQ(run(analytics->track(kSyncEvent)), disabled);
    EXPECT_EQ(consent_->reads, 1);
    EXPECT_EQ(region_->reads, 1);
    // Switching off clears the user identifier first and then stops collection.
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)"}));

    // The second call answers from the consent already in force: no port is read again and the
    // sink is not called again. The context is not read at all while tracking is disabled.
    EXPECT_EQ(run(analytics->track(kSyncEvent)), disabled);
    EXPECT_EQ(consent_->reads, 1);
    EXPECT_EQ(region_->reads, 1);
    EXPECT_EQ(context_->reads, 0);
    EXPECT_EQ(sink_->calls.size(), 2U);
}

TEST_F(DefaultProductAnalyticsTest, AnOptOutRegionSwitchesOnAndASecondInitializeCallsNothing) {
    const auto analytics = engine("US");

    EXPECT_EQ(run(analytics->initialize()),
              (ResolvedAnalyticsConsent{.enabled = true, .mode = optOut, .source = regionDefault}));
    // Switching on is a single call. The user identifier is not sent until an event is tracked.
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});

    run(analytics->initialize());
    EXPECT_EQ(consent_->reads, 1);
    EXPECT_EQ(region_->reads, 1);
    EXPECT_EQ(sink_->calls.size(), 1U);
}

TEST_F(DefaultProductAnalyticsTest, AStoredChoiceDecidesUnderTheRegionsMode) {
    // FR alone would give opt-in and disabled. The stored choice turns collection on, but the mode
    // stays the region's.
    consent_->stored = AnalyticsConsentChoice{.enabled = true, .version = 1};
    const auto analytics = engine("FR");

    EXPECT_EQ(run(analytics->initialize()),
              (ResolvedAnalyticsConsent{.enabled = true, .mode = optIn, .source = userChoice}));
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});
}

TEST_F(DefaultProductAnalyticsTest, AFailedInitializationIsTriedAgainFromTheStart) {
    const auto readError = std::make_exception_ptr(PortError("read"));
    // One scripted failure is used up per call, so the first attempt fails at the read, the second
    // at the switch, and the third succeeds.
    consent_->readFailures = {readError};
    sink_->collectionFailures = {std::make_exception_ptr(PortError("switch"))};
    const auto analytics = engine("US");

    // Comparing exception pointers checks that the very same exception object arrives, not a copy
    // or a wrapper.
    EXPECT_EQ(testing::thrownException(analytics->initialize()), readError);
    // The read succeeds now, the switch fails: still nothing in force.
    EXPECT_THROW(run(analytics->initialize()), PortError);
    EXPECT_EQ(run(analytics->initialize()).enabled, true);
    // Three reads show that the consent read by the second attempt was not kept once the switch
    // had failed. The first attempt never reached the sink, hence only two switch calls.
    EXPECT_EQ(consent_->reads, 3);
    EXPECT_EQ(sink_->calls, (Calls{"setCollectionEnabled(true)", "setCollectionEnabled(true)"}));
}

TEST_F(DefaultProductAnalyticsTest, SwitchingOffSendsBothCallsAndReportsTheUserIdentifiersFailure) {
    const auto userIdError = std::make_exception_ptr(PortError("user"));
    // Both sink calls fail. The second must still be sent after the first has failed, and the
    // error of the first is the one reported.
    sink_->userIdFailures = {userIdError};
    sink_->collectionFailures = {std::make_exception_ptr(PortError("switch"))};
    const auto analytics = engine("DE");

    EXPECT_EQ(testing::thrownException(analytics->initialize()), userIdError);
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)"}));
}

TEST_F(DefaultProductAnalyticsTest, EnablingWritesTheChoiceThenSwitchesOn) {
    const auto analytics = engine("FR");

    EXPECT_EQ(run(analytics->setConsent(true)),
              (ResolvedAnalyticsConsent{.enabled = true, .mode = optIn, .source = userChoice}));
    EXPECT_EQ(consent_->writes, (std::vector{AnalyticsConsentChoice{true, 1}}));
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});
    // The stored choice is not read, since the new one replaces it.
    EXPECT_EQ(consent_->reads, 0);
}

TEST_F(DefaultProductAnalyticsTest, AFailedEnableEndsSwitchedOffWithARefusalWritten) {
    const auto writeError = std::make_exception_ptr(PortError("write"));
    // Only the first write fails, so the refusal written as a fallback goes through.
    consent_->writeFailures = {writeError};
    const auto analytics = engine("FR");

    EXPECT_EQ(testing::thrownException(analytics->setConsent(true)), writeError);

    // The caller asked for enabled, but the consent now in force is a refusal by choice. It is
    // answered from memory, as the zero reads below confirm.
    EXPECT_EQ(run(analytics->initialize()),
              (ResolvedAnalyticsConsent{.enabled = false, .mode = optIn, .source = userChoice}));
    EXPECT_EQ(consent_->writes,
              (std::vector{AnalyticsConsentChoice{true, 1}, AnalyticsConsentChoice{false, 1}}));
    // Collection was never switched on, because the write comes first and failed.
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)"}));
    EXPECT_EQ(consent_->reads, 0);
}

TEST_F(DefaultProductAnalyticsTest, DisablingWritesTheRefusalThenSwitchesOffWhileLaterCallsWait) {
    consent_->holdWrites = true;
    const auto analytics = engine("US");

    auto disabling = analytics->setConsent(false);
    // Waits until the write is held open, which proves that the change has started but cannot end
    // yet.
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldWrites.size() == 1; }));
    // A later initialize waits for its turn, so the consent is seen only once the change ends.
    auto reading = analytics->initialize();
    // Letting the event loop run dry gives the later call every chance to finish. Without this,
    // the check below could pass only because nothing had run.
    runtime::runUntilIdle();
    EXPECT_FALSE(reading.isReady());
    consent_->heldWrites.front().resolve();

    const ResolvedAnalyticsConsent off{.enabled = false, .mode = optOut, .source = userChoice};
    EXPECT_EQ(run(std::move(disabling)), off);
    EXPECT_EQ(run(std::move(reading)), off);
    EXPECT_EQ(consent_->writes, (std::vector{AnalyticsConsentChoice{false, 1}}));
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)"}));
}

TEST_F(DefaultProductAnalyticsTest, AFailedDisableReportsTheStoragesErrorBeforeTheSinks) {
    const auto writeError = std::make_exception_ptr(PortError("write"));
    // The null entry lets the second write, the fallback's, succeed.
    consent_->writeFailures = {writeError, nullptr};
    sink_->collectionFailures = {std::make_exception_ptr(PortError("switch"))};
    const auto analytics = engine("US");

    // Both the write and the switch fail in the first attempt, and the storage's error takes
    // precedence.
    EXPECT_EQ(testing::thrownException(analytics->setConsent(false)), writeError);

    // The fallback's write and switch-off follow the failed ones.
    EXPECT_EQ(consent_->writes,
              (std::vector{AnalyticsConsentChoice{false, 1}, AnalyticsConsentChoice{false, 1}}));
    // The first pair belongs to the attempt whose write failed: switching off goes ahead even
    // though the refusal could not be stored.
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)",
                                   "setUserId(none)", "setCollectionEnabled(false)"}));
    EXPECT_EQ(run(analytics->initialize()).enabled, false);
}

TEST_F(DefaultProductAnalyticsTest, CallsMadeInARowRunInCallOrderEachAfterThePreviousEnded) {
    consent_->holdWrites = true;
    const auto analytics = engine("US");
    std::vector<std::string> finished;
    std::optional<ProductAnalyticsTrackResult> tracked;
    // Both parameters are taken by value, so the coroutine owns the task it waits for and the name
    // it records.
    const auto note = [&finished](std::string name, auto task) -> QCoro::Task<void> {
        co_await std::move(task);
        finished.push_back(std::move(name));
    };

    // Named, so that its captures outlive the coroutine.
    const auto trackInOrder = [&]() -> QCoro::Task<void> {
        tracked = co_await analytics->track(kSyncEvent);
        finished.push_back("track");
    };

    // Each operation takes its place in the order when it is called, not when its result is
    // awaited. These three lines therefore fix the order that the test checks.
    auto first = note("setConsent(false)", analytics->setConsent(false));
    auto second = trackInOrder();
    auto third = note("setConsent(true)", analytics->setConsent(true));
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldWrites.size() == 1; }));
    runtime::runUntilIdle();
    // All three calls are made, yet a single write has arrived. The sink is still untouched, which
    // shows that a choice is stored before collection is switched.
    EXPECT_EQ(consent_->writes.size(), 1U);
    EXPECT_TRUE(sink_->calls.empty());

    consent_->heldWrites.at(0).resolve();
    // The second held write belongs to the last call. It can appear only after the tracking
    // between the two changes has ended.
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldWrites.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<std::string>{"setConsent(false)", "track"}));
    consent_->heldWrites.at(1).resolve();
    // Waiting for the last call is enough, since the earlier ones must have ended before it.
    runtime::runToCompletion(std::move(third));

    EXPECT_EQ(finished,
              (std::vector<std::string>{"setConsent(false)", "track", "setConsent(true)"}));
    // The event ran under the refusal made before it, not under the later permission, so it is
    // disabled without a context read.
    EXPECT_EQ(tracked, disabled);
    EXPECT_EQ(context_->reads, 0);
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(none)", "setCollectionEnabled(false)",
                                   "setCollectionEnabled(true)"}));
}

TEST_F(DefaultProductAnalyticsTest, ADeliveredEventCarriesTheValidatedContextAndItsUser) {
    const auto analytics = engine("US");

    EXPECT_EQ(run(analytics->track(kSyncEvent)), delivered);

    // The user identifier goes out before the event, so the event is logged under the right user.
    EXPECT_EQ(sink_->calls,
              (Calls{"setCollectionEnabled(true)", "setUserId(u1)", "log(sync_completed)"}));
    ASSERT_EQ(sink_->logged.size(), 1U);
    // The whole map is compared, so an extra parameter fails as well as a missing one. The
    // direction, item count and result come from the event and the rest from the context. The
    // count stays an integer and is not turned into text.
    EXPECT_EQ(sink_->logged[0].parameters,
              (std::map<std::string, ProductAnalyticsValue>{
                  {"app_version", "1.0.0"},
                  {"build_version", "7"},
                  {"direction", "PULL"},
                  {"installation_id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301"},
                  {"item_count", std::int64_t{3}},
                  {"locale", "en"},
                  {"platform", "macos"},
                  {"result", "SUCCEEDED"},
                  {"workspace_id", "w1"}}));
}

TEST_F(DefaultProductAnalyticsTest, FailuresReachTheCallerAndTheNextCallStillRuns) {
    const auto analytics = engine("US");
    // Initialising first puts the switch-on call ahead of the failures, so the sink calls at the
    // end are easy to attribute.
    run(analytics->initialize());
    const ProductEvent negative{ProductEvent::SyncCompleted{ProductSyncDirection::pull, -1,
                                                            ProductOperationResult::failed}};

    try {
        run(analytics->track(negative));
        ADD_FAILURE() << "a negative count was delivered";
    } catch (const ProductAnalyticsValidationError& error) {
        EXPECT_EQ(error.description,
                  "Product Analytics parameter has an invalid value: item_count");
    }
    // The event's own parameters are checked before the context is read, so a count of -1 costs no
    // context read.
    EXPECT_EQ(context_->reads, 0);

    auto badContext = testing::signedInContext("u1");
    // This differs from the accepted identifier in one digit, the UUID version, which is 3 here
    // instead of 4.
    badContext.installationID = "3f2504e0-4f89-31d3-9a0c-0305e82c3301";
    context_->contexts = {badContext};
    try {
        run(analytics->track(kSyncEvent));
        ADD_FAILURE() << "a context with a bad installation was delivered";
    } catch (const ProductAnalyticsValidationError& error) {
        EXPECT_EQ(error.description,
                  "Product Analytics context parameter is invalid: installation_id");
    }

    const auto contextError = std::make_exception_ptr(PortError("context"));
    // The failure is used up by the next context read, so the calls after it get a context again.
    context_->failures = {contextError};
    EXPECT_EQ(testing::thrownException(analytics->track(kSyncEvent)), contextError);

    context_->contexts = {testing::signedInContext("u1")};
    const auto logError = std::make_exception_ptr(PortError("log"));
    sink_->logFailures = {logError};
    EXPECT_EQ(testing::thrownException(analytics->track(kSyncEvent)), logError);
    EXPECT_EQ(run(analytics->track(kSyncEvent)), delivered);
    // The three earlier failures sent nothing to the sink. The failed log and the retried one each
    // sent the user identifier again before the event.
    EXPECT_EQ(sink_->calls, (Calls{"setCollectionEnabled(true)", "setUserId(u1)",
                                   "log(sync_completed)", "setUserId(u1)", "log(sync_completed)"}));
}

TEST_F(DefaultProductAnalyticsTest, AnOperationRunsOnWhenItsCallerStopsWaiting) {
    consent_->holdWrites = true;
    const auto analytics = engine("US");
    { auto abandoned = analytics->setConsent(true); }
    // The returned task has already been destroyed here, and the write still arrives, so the
    // operation does not depend on its caller.
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldWrites.size() == 1; }));
    consent_->heldWrites.front().resolve();

    // This call waits behind the abandoned one and sees its result, which proves that the
    // operation ran to its end.
    EXPECT_EQ(run(analytics->initialize()).enabled, true);
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});
}

TEST_F(DefaultProductAnalyticsTest, AttributionPropertiesGoOutOncePerValueInNameOrder) {
    // The missing ad group sends no property at all, not an empty one.
    attribution_->attribution =
        ProductInstallAttribution{.mediaSource = ProductAdMediaSource::appleAds,
                                  .campaign = "2",
                                  .adGroupID = std::nullopt,
                                  .keywordID = "1"};
    const auto analytics = engine("US", true);

    run(analytics->track(kSyncEvent));
    EXPECT_EQ(sink_->calls,
              (Calls{"setCollectionEnabled(true)", "setUserId(u1)",
                     "setUserProperty(ad_campaign=2)", "setUserProperty(ad_keyword_id=1)",
                     "setUserProperty(ad_media_source=apple_ads)", "log(sync_completed)"}));

    // Values already sent are remembered, so an unchanged attribution adds no property calls to
    // the next event.
    sink_->calls.clear();
    run(analytics->track(kSyncEvent));
    EXPECT_EQ(sink_->calls, (Calls{"setUserId(u1)", "log(sync_completed)"}));

    // The engine reads the attribution again for each event. Changing the campaign from 2 to 3
    // sends that one property and leaves the others alone.
    attribution_->attribution->campaign = "3";
    sink_->calls.clear();
    run(analytics->track(kSyncEvent));
    EXPECT_EQ(sink_->calls,
              (Calls{"setUserId(u1)", "setUserProperty(ad_campaign=3)", "log(sync_completed)"}));

    // Switching off and on again forgets what was sent, so all three properties go out once more
    // although no value has changed.
    run(analytics->setConsent(false));
    run(analytics->setConsent(true));
    sink_->calls.clear();
    run(analytics->track(kSyncEvent));
    EXPECT_EQ(sink_->calls,
              (Calls{"setUserId(u1)", "setUserProperty(ad_campaign=3)",
                     "setUserProperty(ad_keyword_id=1)",
                     "setUserProperty(ad_media_source=apple_ads)", "log(sync_completed)"}));
}

TEST_F(DefaultProductAnalyticsTest, AScopedEventIsDeliveredOnlyWhileItsUserHolds) {
    const auto analytics = engine("US");

    // A scope that is invalid from the start discards the event before the consent is even read.
    auto invalidated = std::make_shared<ProductAnalyticsEventScope>("u1");
    invalidated->invalidate();
    EXPECT_EQ(run(analytics->track(kSyncEvent, invalidated)), discarded);
    EXPECT_EQ(consent_->reads, 0);
    EXPECT_TRUE(sink_->calls.empty());

    const auto scope = std::make_shared<ProductAnalyticsEventScope>("u1");
    // The scope is valid but nobody is signed in, so the event is discarded after one context
    // read. The consent has been resolved by then, hence the switch-on call.
    context_->contexts = {testing::signedInContext(std::nullopt)};
    EXPECT_EQ(run(analytics->track(kSyncEvent, scope)), discarded);
    EXPECT_EQ(context_->reads, 1);
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});

    // The user changes between two context reads of the same call. The identifier u1 has already
    // been sent when the second read returns u2, and the event is then held back. The total of
    // three reads is one from the call before and two from this one.
    context_->contexts = {testing::signedInContext("u1"), testing::signedInContext("u2")};
    EXPECT_EQ(run(analytics->track(kSyncEvent, scope)), discarded);
    EXPECT_EQ(context_->reads, 3);
    EXPECT_EQ(sink_->calls, (Calls{"setCollectionEnabled(true)", "setUserId(u1)"}));

    context_->contexts = {testing::signedInContext("u1")};
    EXPECT_EQ(run(analytics->track(kSyncEvent, scope)), delivered);
    EXPECT_EQ(sink_->calls, (Calls{"setCollectionEnabled(true)", "setUserId(u1)", "setUserId(u1)",
                                   "log(sync_completed)"}));
}

TEST_F(DefaultProductAnalyticsTest, AScopeInvalidatedWhileTheConsentIsReadDiscardsTheEvent) {
    // Holding the read keeps the call open between its first scope check and the next, which is
    // where the scope is invalidated.
    consent_->holdReads = true;
    const auto analytics = engine("US");
    const auto scope = std::make_shared<ProductAnalyticsEventScope>("u1");

    auto tracking = analytics->track(kSyncEvent, scope);
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldReads.size() == 1; }));
    scope->invalidate();
    consent_->heldReads.front().resolve();

    EXPECT_EQ(run(std::move(tracking)), discarded);
    // The consent that was being read still takes effect. Only the event is dropped, and it is
    // dropped before the context is read.
    EXPECT_EQ(sink_->calls, Calls{"setCollectionEnabled(true)"});
    EXPECT_EQ(context_->reads, 0);
}

TEST_F(DefaultProductAnalyticsTest, AScopedEventUnderDisabledConsentIsDisabled) {
    const auto analytics = engine("DE");

    // The scope is valid here, so the answer is disabled and not discarded. The consent is checked
    // before the user is compared, as the zero context reads show.
    EXPECT_EQ(run(analytics->track(kSyncEvent, std::make_shared<ProductAnalyticsEventScope>("u1"))),
              disabled);
    EXPECT_EQ(context_->reads, 0);
}

}  // namespace default_product_analytics_test
}  // namespace quorla::app_logic
