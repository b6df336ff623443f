#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/testing/Analytics/ProductEventSamples.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"

namespace quorla::app_logic {
namespace {

using Direction = ProductSyncDirection;
using Result = ProductOperationResult;
using testing::syncCompletedEvent;

class AccountSyncAnalyticsTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::RecordingProductAnalytics> reporter =
        std::make_shared<testing::RecordingProductAnalytics>();
    domain::Instant now{.seconds = 1'700'000'000, .nanoseconds = 0};
    std::shared_ptr<AccountSyncAnalytics> analytics =
        std::make_shared<AccountSyncAnalytics>(reporter, [this] { return now; });

    // A first pass that succeeded, so the account observes with nothing pending.
    void completeFirstPass() {
        analytics->finishSync(analytics->beginSync(false), false);
        reporter->events.clear();
    }
};

TEST_F(AccountSyncAnalyticsTest, OverlappingPassesShareOneMeasurementReportedOnce) {
    const auto first = analytics->beginSync(false);
    const auto second = analytics->beginSync(false);
    analytics->recordApplied(2);

    analytics->finishSync(second, false);
    analytics->finishSync(first, false);

    EXPECT_EQ(first, second);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::initial, 2, Result::succeeded)});
    EXPECT_EQ(analytics->lastSyncedAt(), now);
    EXPECT_EQ(analytics->lastSyncError(), std::nullopt);

    const auto next = analytics->beginSync(false);
    analytics->finishSync(next, false);

    EXPECT_NE(next, first);
    EXPECT_EQ(reporter->events.back(), syncCompletedEvent(Direction::pull, 0, Result::succeeded));
}

TEST_F(AccountSyncAnalyticsTest, APassOfTheOtherKindReplacesThePendingOneWithoutAnEvent) {
    const auto partial = analytics->beginSync(false);
    analytics->recordApplied(3);
    const auto full = analytics->beginSync(true);

    analytics->finishSync(partial, false);

    EXPECT_NE(full, partial);
    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(analytics->lastSyncedAt(), now);  // from the applied documents only

    now.seconds += 60;
    analytics->recordApplied(1);
    analytics->finishSync(full, false);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::initial, 1, Result::succeeded)});
}

TEST_F(AccountSyncAnalyticsTest, AnUnknownTokenLeavesTheLastSyncTimeAlone) {
    const auto token = analytics->beginSync(false);

    analytics->finishSync(token + 1, false);
    analytics->discardSync(token + 1);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(analytics->lastSyncedAt(), std::nullopt);
    analytics->finishSync(token, false);
    EXPECT_EQ(reporter->events.size(), 1U);
}

TEST_F(AccountSyncAnalyticsTest, AFailedPassStopsObservingUntilTheNextPassAndStaysInitial) {
    analytics->recordFailure("PUSH_FAILED");
    const auto token = analytics->beginSync(true);
    analytics->recordApplied(4);
    analytics->finishSync(token, true);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::initial, 4, Result::failed)});
    EXPECT_EQ(analytics->lastSyncError(), "SYNC_FAILED");

    now.seconds += 5;
    analytics->recordApplied(2);

    EXPECT_EQ(reporter->events.size(), 1U);
    EXPECT_EQ(analytics->lastSyncedAt(), now);
    EXPECT_EQ(analytics->lastSyncError(), std::nullopt);

    analytics->finishSync(analytics->beginSync(false), false);

    EXPECT_EQ(reporter->events.back(),
              syncCompletedEvent(Direction::initial, 0, Result::succeeded));
}

TEST_F(AccountSyncAnalyticsTest, ObservingWithNothingPendingReportsNonEmptyApplicationsAtOnce) {
    completeFirstPass();
    now.seconds += 30;

    analytics->recordApplied(0);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(analytics->lastSyncedAt(), now);

    analytics->recordApplied(5);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::pull, 5, Result::succeeded)});
}

TEST_F(AccountSyncAnalyticsTest, DiscardingOrStoppingEndsTheMeasurementWithoutAnEvent) {
    const auto discarded = analytics->beginSync(false);
    analytics->recordApplied(1);
    analytics->discardSync(discarded);
    analytics->finishSync(discarded, false);
    analytics->recordApplied(1);

    const auto stopped = analytics->beginSync(false);
    analytics->stopObserving();
    analytics->finishSync(stopped, false);
    analytics->recordApplied(1);

    EXPECT_NE(stopped, discarded);
    EXPECT_TRUE(reporter->events.empty());
}

TEST_F(AccountSyncAnalyticsTest, SyncErrorsRecordTheirCodeAndEndObservingWhenNothingIsPending) {
    using Reason = InitialAccountSyncError::Reason;
    struct Case {
        Reason reason;
        const char* code;
    };
    for (const auto& each :
         {Case{Reason::offline, "OFFLINE"}, Case{Reason::accessDenied, "ACCESS_DENIED"},
          Case{Reason::syncFailed, "SYNC_FAILED"}, Case{Reason::localDatabase, "LOCAL_DATABASE"},
          Case{Reason::invalidDocument, "INVALID_DOCUMENT"}}) {
        SCOPED_TRACE(each.code);
        reporter->events.clear();
        completeFirstPass();

        analytics->recordSyncError(each.reason);
        analytics->recordApplied(3);

        EXPECT_EQ(analytics->lastSyncError(), std::nullopt);  // cleared by the applied documents
        EXPECT_EQ(reporter->events,
                  std::vector{syncCompletedEvent(Direction::pull, 0, Result::failed)});

        analytics->recordSyncError(each.reason);
        EXPECT_EQ(analytics->lastSyncError(), each.code);
        EXPECT_EQ(reporter->events.size(), 1U);  // no longer observing
    }
}

TEST_F(AccountSyncAnalyticsTest, ASyncErrorDuringAMeasurementIsLeftToItsFinish) {
    const auto token = analytics->beginSync(false);

    analytics->recordSyncError(InitialAccountSyncError::Reason::offline);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(analytics->lastSyncError(), "OFFLINE");
    analytics->finishSync(token, true);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::initial, 0, Result::failed)});
}

TEST_F(AccountSyncAnalyticsTest, AStoppedSyncChangesNeitherTheErrorNorObserving) {
    completeFirstPass();
    analytics->recordFailure("PUSH_FAILED");

    analytics->recordSyncError(InitialAccountSyncError::Reason::stopped);

    EXPECT_EQ(analytics->lastSyncError(), "PUSH_FAILED");
    EXPECT_TRUE(reporter->events.empty());
    analytics->recordApplied(1);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(Direction::pull, 1, Result::succeeded)});
}

TEST_F(AccountSyncAnalyticsTest, UserConfigErrorsReportASyncErrorOfTheirKindAndTouchNoMeasurement) {
    using Reason = InitialSyncRemoteError::Reason;
    struct Case {
        Reason reason;
        const char* code;
        ProductErrorKind kind;
    };
    for (const auto& each :
         {Case{Reason::offline, "OFFLINE", ProductErrorKind::network},
          Case{Reason::accessDenied, "ACCESS_DENIED", ProductErrorKind::permission},
          Case{Reason::syncFailed, "SYNC_FAILED", ProductErrorKind::unavailable}}) {
        SCOPED_TRACE(each.code);
        completeFirstPass();
        const auto token = analytics->beginSync(true);

        analytics->recordUserConfigError({.reason = each.reason});

        EXPECT_EQ(analytics->lastSyncError(), each.code);
        const ProductEvent reported{
            ProductEvent::ProductError{.area = ProductErrorArea::sync, .errorKind = each.kind}};
        EXPECT_EQ(reporter->events, std::vector{reported});
        analytics->recordApplied(2);
        analytics->finishSync(token, false);
        EXPECT_EQ(reporter->events.back().value,
                  syncCompletedEvent(Direction::pull, 2, Result::succeeded).value);
    }
}

TEST_F(AccountSyncAnalyticsTest, SuccessClearsTheLastFailureAndFailureKeepsItsCode) {
    analytics->recordFailure("LOCAL_OUTBOX");
    EXPECT_EQ(analytics->lastSyncError(), "LOCAL_OUTBOX");
    EXPECT_EQ(analytics->lastSyncedAt(), std::nullopt);

    analytics->recordSuccess();

    EXPECT_EQ(analytics->lastSyncError(), std::nullopt);
    EXPECT_EQ(analytics->lastSyncedAt(), now);
    EXPECT_TRUE(reporter->events.empty());
}

}  // namespace
}  // namespace quorla::app_logic
