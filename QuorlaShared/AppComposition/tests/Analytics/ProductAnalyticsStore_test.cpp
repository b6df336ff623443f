/*
 * Covers the way of the analytics consent and of product events between their callers and an
 * engine. The store publishes the consent the engine answers, decides once whether the prompt
 * appears and sends each accepted report as a task of its own; the relay hands reports to a target
 * it does not own; notification interactions are turned into product events. The scripted engine
 * takes its consent answers from queues, so a test has to queue one for each call, including the
 * initialize() that the store itself makes after a failed consent change.
 */
#include "AppComposition/Analytics/ProductAnalyticsStore.h"

#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QVariantMap>

#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Analytics/ProductNotificationAnalytics.h"
#include "AppLogic/Analytics/ProductEventValidation.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_analytics_store_test {

using app_logic::AnalyticsConsentMode;
using app_logic::AnalyticsConsentSource;
using app_logic::ProductAnalyticsTrackResult;
using app_logic::ProductEvent;
using app_logic::ResolvedAnalyticsConsent;

struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An engine that answers from its scripts and records the events it is asked to track.
class ScriptedAnalytics final : public app_logic::ScopedProductAnalytics {
public:
    using Answer = std::variant<ResolvedAnalyticsConsent, std::exception_ptr>;

    QCoro::Task<ResolvedAnalyticsConsent> initialize() override {
        ++initializations;
        co_return take(initializeAnswers);
    }
    // The request is recorded at once, but the answer leaves the queue only after a held change is
    // resolved, so a test can run other calls on the store in between.
    QCoro::Task<ResolvedAnalyticsConsent> setConsent(bool enabled) override {
        consentChanges.push_back(enabled);
        if (heldConsentChange) {
            auto waiting = heldConsentChange->wait();
            co_await std::move(waiting);
        }
        co_return take(setConsentAnswers);
    }
    // Recorded before the scripted error is thrown, so failed reports can be counted too.
    QCoro::Task<ProductAnalyticsTrackResult> track(ProductEvent event) override {
        tracked.push_back(std::move(event));
        if (trackError) {
            std::rethrow_exception(trackError);
        }
        co_return ProductAnalyticsTrackResult::delivered;
    }
    // Keeps a list of its own, which shows the overload the store chose and the scope object it
    // passed.
    QCoro::Task<ProductAnalyticsTrackResult> track(
        ProductEvent event, std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) override {
        scopedTracked.emplace_back(std::move(event), std::move(scope));
        co_return ProductAnalyticsTrackResult::discarded;
    }

    // Answers are used from the front, one per call.
    std::deque<Answer> initializeAnswers;
    std::deque<Answer> setConsentAnswers;
    // Not used up like the queued answers: once set, it fails each later call of the unscoped
    // track().
    std::exception_ptr trackError;
    // When set, setConsent answers only once the test resolves it.
    std::optional<runtime::Promise<void>> heldConsentChange;
    int initializations = 0;
    std::vector<bool> consentChanges;
    std::vector<ProductEvent> tracked;
    std::vector<std::pair<ProductEvent, std::shared_ptr<app_logic::ProductAnalyticsEventScope>>>
        scopedTracked;

private:
    // The queue must not be empty. The answer is removed before an error is rethrown, so a
    // scripted failure is spent like a success and the next call gets the next answer.
    static ResolvedAnalyticsConsent take(std::deque<Answer>& answers) {
        auto answer = std::move(answers.front());
        answers.pop_front();
        if (const auto* error = std::get_if<std::exception_ptr>(&answer)) {
            std::rethrow_exception(*error);
        }
        return std::get<ResolvedAnalyticsConsent>(answer);
    }
};

const ResolvedAnalyticsConsent kOptInDefault{.enabled = false,
                                             .mode = AnalyticsConsentMode::optIn,
                                             .source = AnalyticsConsentSource::regionDefault};
const ResolvedAnalyticsConsent kOptedIn{.enabled = true,
                                        .mode = AnalyticsConsentMode::optIn,
                                        .source = AnalyticsConsentSource::userChoice};
// Differs from kOptInDefault only in its source, so comparing the two tells a refusal somebody
// chose from the default of a region.
const ResolvedAnalyticsConsent kOptedOut{.enabled = false,
                                         .mode = AnalyticsConsentMode::optIn,
                                         .source = AnalyticsConsentSource::userChoice};
const ProductEvent kEvent{
    ProductEvent::OnboardingCompleted{app_logic::ProductOnboardingResult::skipped}};

class ProductAnalyticsStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedAnalytics> engine_ = std::make_shared<ScriptedAnalytics>();
    std::shared_ptr<ProductAnalyticsStore> store_ = ProductAnalyticsStore::create(engine_);
    QSignalSpy consentChanges_{store_.get(), &ProductAnalyticsStore::consentChanged};
    QSignalSpy promptChanges_{store_.get(), &ProductAnalyticsStore::consentPromptPresentedChanged};
};

TEST_F(ProductAnalyticsStoreTest, OnlyTheFirstInitializeDecidesThePrompt) {
    // Two answers, because the second initialize() asks the engine again; only the decision about
    // the prompt is made once.
    engine_->initializeAnswers = {kOptInDefault, kOptInDefault};
    EXPECT_TRUE(store_->consentValue().isNull());

    EXPECT_EQ(runtime::runToCompletion(store_->initialize()), kOptInDefault);
    EXPECT_TRUE(store_->consentPromptPresented());
    EXPECT_EQ(store_->consentValue().toMap(),
              (QVariantMap{{"enabled", false}, {"mode", "OPT_IN"}, {"source", "REGION_DEFAULT"}}));
    // Hides the prompt as a user closing it would; the second initialize() brings the same
    // undecided consent and must not raise it again.
    store_->setConsentPromptPresented(false);
    runtime::runToCompletion(store_->initialize());

    EXPECT_FALSE(store_->consentPromptPresented());
    // The second answer equals the first, so publishing it sends no signal.
    EXPECT_EQ(consentChanges_.count(), 1);
    // Once for showing and once for hiding.
    EXPECT_EQ(promptChanges_.count(), 2);
}

TEST_F(ProductAnalyticsStoreTest, AFailedInitializeChangesNothingAndLeavesThePromptUndecided) {
    const auto error = std::make_exception_ptr(EngineError("engine"));
    engine_->initializeAnswers = {error, kOptInDefault};

    EXPECT_EQ(app_logic::testing::thrownException(store_->initialize()), error);
    EXPECT_EQ(consentChanges_.count(), 0);
    // The failed call did not use up the decision, so the first initialize() that succeeds still
    // raises the prompt.
    runtime::runToCompletion(store_->initialize());

    EXPECT_TRUE(store_->consentPromptPresented());
}

TEST_F(ProductAnalyticsStoreTest, AChosenConsentIsPublishedAndHidesThePrompt) {
    engine_->initializeAnswers = {kOptInDefault};
    engine_->setConsentAnswers = {kOptedIn};
    runtime::runToCompletion(store_->initialize());

    // The caller gets the engine's answer itself, and the same value is published to those
    // watching the store.
    EXPECT_EQ(runtime::runToCompletion(store_->setConsent(true)), kOptedIn);

    EXPECT_EQ(store_->consent(), kOptedIn);
    EXPECT_FALSE(store_->consentPromptPresented());
    EXPECT_EQ(engine_->consentChanges, std::vector<bool>{true});
}

TEST_F(ProductAnalyticsStoreTest, AFailedChangeShowsWhatTheEngineHoldsAfterwards) {
    const auto first = std::make_exception_ptr(EngineError("change"));
    // The first answer serves the test's own initialize(). The second is taken by the store, which
    // asks the engine again after the failed change.
    engine_->initializeAnswers = {kOptInDefault, kOptedOut};
    engine_->setConsentAnswers = {first};
    runtime::runToCompletion(store_->initialize());

    EXPECT_EQ(app_logic::testing::thrownException(store_->setConsent(true)), first);

    // The change asked for true, but the engine reports a refusal, and the engine's word is what
    // shows.
    EXPECT_EQ(store_->consent(), kOptedOut);
    // A failed change is no decision, so the prompt stays up.
    EXPECT_TRUE(store_->consentPromptPresented());
}

TEST_F(ProductAnalyticsStoreTest, WhenTheEngineCannotTellEitherTheConsentShownBeforeComesBack) {
    const auto first = std::make_exception_ptr(EngineError("change"));
    // Three answers for three callers: the test's first call, the other caller during the change,
    // and the store's own question after the failure, which fails as well.
    engine_->initializeAnswers = {kOptInDefault, kOptedIn,
                                  std::make_exception_ptr(EngineError("initialize"))};
    engine_->setConsentAnswers = {first};
    runtime::runToCompletion(store_->initialize());
    // Must be set before setConsent(), or the change would fail at once with no room for the other
    // caller.
    engine_->heldConsentChange.emplace();

    // The task runs at once until it has to wait, so the consent to return to, kOptInDefault, is
    // noted before the other caller publishes kOptedIn.
    auto changing = store_->setConsent(false);
    // Another caller's answer is published while the change is on its way.
    runtime::runToCompletion(store_->initialize());
    EXPECT_EQ(store_->consent(), kOptedIn);
    engine_->heldConsentChange->resolve();

    // The caller sees the error of the change, not the later one from asking the engine.
    EXPECT_EQ(app_logic::testing::thrownException(std::move(changing)), first);
    EXPECT_EQ(store_->consent(), kOptInDefault);
    // kOptInDefault, then kOptedIn, then back to kOptInDefault.
    EXPECT_EQ(consentChanges_.count(), 3);
}

TEST_F(ProductAnalyticsStoreTest, EveryReportStartsItsOwnTaskAndSwallowsTheOutcome) {
    engine_->trackError = std::make_exception_ptr(EngineError("track"));

    store_->report(kEvent);
    store_->report(kEvent);
    // report() only schedules the work; the engine is not reached until the event loop runs.
    EXPECT_TRUE(engine_->tracked.empty());
    runtime::runUntilIdle();

    // Both events arrive although tracking the first one failed, and neither error comes out of
    // the loop.
    EXPECT_EQ(engine_->tracked, (std::vector{kEvent, kEvent}));
}

TEST_F(ProductAnalyticsStoreTest, AnInactiveScopeStartsNoTask) {
    const auto inactive = std::make_shared<app_logic::ProductAnalyticsEventScope>("u1");
    inactive->invalidate();
    // The same user as the invalidated scope, so only the invalidation can tell the two apart.
    const auto active = std::make_shared<app_logic::ProductAnalyticsEventScope>("u1");

    store_->report(kEvent, inactive);
    // Nothing is waiting to run, so the scope was checked before a task was made and not inside
    // one.
    EXPECT_EQ(runtime::pendingResumptions(), 0U);
    store_->report(kEvent, active);
    runtime::runUntilIdle();

    ASSERT_EQ(engine_->scopedTracked.size(), 1U);
    EXPECT_EQ(engine_->scopedTracked[0].second, active);
}

TEST(ProductAnalyticsRelayTest, ForwardsOnlyToALiveTargetAndOnlyActiveScopes) {
    ProductAnalyticsRelay relay;
    // With no target set, the event is dropped and not kept for later; the target set below
    // receives just one unscoped event.
    relay.report(kEvent);
    auto target = std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    const auto inactive = std::make_shared<app_logic::ProductAnalyticsEventScope>("u1");
    inactive->invalidate();
    const auto active = std::make_shared<app_logic::ProductAnalyticsEventScope>("u2");

    relay.setTarget(target);
    relay.report(kEvent);
    relay.report(kEvent, inactive);
    relay.report(kEvent, active);

    EXPECT_EQ(target->events, std::vector{kEvent});
    ASSERT_EQ(target->scopedEvents.size(), 1U);
    EXPECT_EQ(target->scopedEvents[0].userID, "u2");
    const std::weak_ptr<app_logic::testing::RecordingProductAnalytics> watched = target;
    // The relay must hold its target weakly: letting go of this last pointer ends the target, and
    // later reports go nowhere.
    target.reset();
    EXPECT_TRUE(watched.expired());
    relay.report(kEvent);
    relay.report(kEvent, active);
    EXPECT_EQ(relay.target(), nullptr);
}

TEST(ProductAnalyticsRelayTest, TheRelayOverTheStoreStartsNoTaskForAnInactiveScope) {
    const auto engine = std::make_shared<ScriptedAnalytics>();
    const auto store = ProductAnalyticsStore::create(engine);
    ProductAnalyticsRelay relay;
    relay.setTarget(store);
    const auto inactive = std::make_shared<app_logic::ProductAnalyticsEventScope>("u1");
    inactive->invalidate();

    // Takes the whole way from relay to store to engine, where the invalidated scope must not
    // leave even a scheduled task behind.
    relay.report(kEvent, inactive);
    EXPECT_EQ(runtime::pendingResumptions(), 0U);
    relay.report(kEvent);
    runtime::runUntilIdle();

    EXPECT_TRUE(engine->scopedTracked.empty());
    EXPECT_EQ(engine->tracked, std::vector{kEvent});
}

TEST(ProductNotificationAnalyticsTest, InteractionsBecomeNotificationEvents) {
    using Action = app_logic::NotificationAnalyticsEvent::Action;
    using Result = app_logic::NotificationAnalyticsEvent::Result;
    const auto reporter = std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    ProductNotificationAnalytics analytics(reporter);

    runtime::runToCompletion(analytics.track({.action = Action::opened, .result = Result::failed}));
    runtime::runToCompletion(
        analytics.track({.action = Action::permissionPrompted, .result = Result::allowed}));

    EXPECT_EQ(
        reporter->events,
        (std::vector<ProductEvent>{
            {ProductEvent::NotificationInteraction{app_logic::ProductNotificationAction::opened,
                                                   app_logic::ProductNotificationResult::failed}},
            {ProductEvent::NotificationInteraction{
                app_logic::ProductNotificationAction::permissionPrompted,
                app_logic::ProductNotificationResult::allowed}}}));
    // Carries the first event on through validation, to pin the name and the upper-case values it
    // is delivered with.
    const auto delivery = app_logic::ProductEventValidation::validated(reporter->events[0]);
    ASSERT_TRUE(delivery.has_value());
    EXPECT_EQ(delivery->name, "notification_interaction");
    EXPECT_EQ(delivery->parameters, (std::map<std::string, app_logic::ProductAnalyticsValue>{
                                        {"action", "OPENED"}, {"result", "FAILED"}}));
}

}  // namespace product_analytics_store_test
}  // namespace quorla::app_composition
