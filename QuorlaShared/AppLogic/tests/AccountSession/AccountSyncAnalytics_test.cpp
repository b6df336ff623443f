/*
 * Checks how sync passes are measured and turned into product events, along with the last sync
 * time and last error code. A pass opens with beginSync, which returns a token, gathers document
 * counts through recordApplied, and closes when finishSync receives that token. A successful pass
 * leaves the account observing, so later documents are reported even with no pass open. The tests
 * look at the shared recorder for events and move the shared clock forward to see which calls
 * stamp the time.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/testing/AccountSession/RecordedSyncAnalytics.h"
#include "AppLogic/testing/Analytics/ProductEventSamples.h"

namespace quorla::app_logic {
namespace {

using SyncDirection = ProductSyncDirection;
using SyncResult = ProductOperationResult;
using testing::syncCompletedEvent;

class AccountSyncAnalyticsTest : public ::testing::Test, protected testing::RecordedSyncAnalytics {
protected:
    // A first pass that succeeded, so the account observes with nothing pending.
    void completeFirstPass() {
        // A finished pass makes later ones count as pull instead of initial. Its own event is
        // cleared so that tests see only what they cause.
        metrics->finishSync(metrics->beginSync(false), false);
        reporter->events.clear();
    }
};

TEST_F(AccountSyncAnalyticsTest, OverlappingPassesShareOneMeasurementReportedOnce) {
    const auto first = metrics->beginSync(false);
    // Beginning again with the same flag joins the open pass and returns its token. The first
    // finish therefore closes it for both callers, and the second finds nothing to close: two
    // documents, one event.
    const auto second = metrics->beginSync(false);
    metrics->recordApplied(2);

    metrics->finishSync(second, false);
    metrics->finishSync(first, false);

    EXPECT_EQ(first, second);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::initial, 2, SyncResult::succeeded)});
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
    EXPECT_EQ(metrics->lastSyncError(), std::nullopt);

    // The earlier success used up the initial direction, so this pass gets a fresh token and is
    // reported as a pull with a count of 0.
    const auto next = metrics->beginSync(false);
    metrics->finishSync(next, false);

    EXPECT_NE(next, first);
    EXPECT_EQ(reporter->events.back(),
              syncCompletedEvent(SyncDirection::pull, 0, SyncResult::succeeded));
}

TEST_F(AccountSyncAnalyticsTest, APassOfTheOtherKindReplacesThePendingOneWithoutAnEvent) {
    const auto partial = metrics->beginSync(false);
    metrics->recordApplied(3);
    // A begin with the other flag drops the open pass together with its count. The 3 documents
    // above never reach an event, and the final one reports only the 1 applied after this line.
    const auto full = metrics->beginSync(true);

    // The replaced token is stale, so finishing it must not close the full pass that took its
    // place.
    metrics->finishSync(partial, false);

    EXPECT_NE(full, partial);
    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(metrics->lastSyncedAt(), *now);  // from the applied documents only

    now->seconds += 60;
    metrics->recordApplied(1);
    metrics->finishSync(full, false);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::initial, 1, SyncResult::succeeded)});
}

TEST_F(AccountSyncAnalyticsTest, AnUnknownTokenLeavesTheLastSyncTimeAlone) {
    const auto token = metrics->beginSync(false);

    // Neither finishing nor discarding with a token that was not handed out may touch the open
    // pass. The real token still closes it below and gives exactly one event.
    metrics->finishSync(token + 1, false);
    metrics->discardSync(token + 1);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    metrics->finishSync(token, false);
    EXPECT_EQ(reporter->events.size(), 1U);
}

TEST_F(AccountSyncAnalyticsTest, AFailedPassStopsObservingUntilTheNextPassAndStaysInitial) {
    metrics->recordFailure("PUSH_FAILED");
    const auto token = metrics->beginSync(true);
    metrics->recordApplied(4);
    // The second argument marks the pass as failed. The 4 documents applied before the failure
    // still count in the event, and the error code becomes SYNC_FAILED.
    metrics->finishSync(token, true);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::initial, 4, SyncResult::failed)});
    EXPECT_EQ(metrics->lastSyncError(), "SYNC_FAILED");

    now->seconds += 5;
    // With no pass open and observing ended by the failure, applied documents stamp the time and
    // clear the error but send no event.
    metrics->recordApplied(2);

    EXPECT_EQ(reporter->events.size(), 1U);
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
    EXPECT_EQ(metrics->lastSyncError(), std::nullopt);

    // A failed pass does not use up the initial direction, so this one is still initial. Its count
    // is 0 because the 2 documents applied between the passes are not carried over.
    metrics->finishSync(metrics->beginSync(false), false);

    EXPECT_EQ(reporter->events.back(),
              syncCompletedEvent(SyncDirection::initial, 0, SyncResult::succeeded));
}

TEST_F(AccountSyncAnalyticsTest, ObservingWithNothingPendingReportsNonEmptyApplicationsAtOnce) {
    completeFirstPass();
    now->seconds += 30;

    // An empty application still counts as contact and moves the sync time forward 30 seconds, but
    // sends no event.
    metrics->recordApplied(0);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(metrics->lastSyncedAt(), *now);

    // With no pass open there is no finish to wait for, so these 5 documents become a pull event
    // of their own immediately.
    metrics->recordApplied(5);

    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::pull, 5, SyncResult::succeeded)});
}

TEST_F(AccountSyncAnalyticsTest, DiscardingOrStoppingEndsTheMeasurementWithoutAnEvent) {
    const auto discarded = metrics->beginSync(false);
    metrics->recordApplied(1);
    metrics->discardSync(discarded);
    metrics->finishSync(discarded, false);
    // After the discard this document belongs to no pass, and the account is not observing, so it
    // goes unreported.
    metrics->recordApplied(1);

    const auto stopped = metrics->beginSync(false);
    // Stopping drops the open pass as well, so the finish below has nothing to close and the
    // document after it sends no event.
    metrics->stopObserving();
    metrics->finishSync(stopped, false);
    metrics->recordApplied(1);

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
        // Needed in each iteration, because the sync error of the previous one ended observing.
        completeFirstPass();

        // With no pass open, the error is itself reported as a failed pull of 0 documents and ends
        // observing. The 3 documents that follow thus clear the code without adding a second
        // event.
        metrics->recordSyncError(each.reason);
        metrics->recordApplied(3);

        EXPECT_EQ(metrics->lastSyncError(), std::nullopt);  // cleared by the applied documents
        EXPECT_EQ(reporter->events,
                  std::vector{syncCompletedEvent(SyncDirection::pull, 0, SyncResult::failed)});

        metrics->recordSyncError(each.reason);
        EXPECT_EQ(metrics->lastSyncError(), each.code);
        EXPECT_EQ(reporter->events.size(), 1U);  // no longer observing
    }
}

TEST_F(AccountSyncAnalyticsTest, ASyncErrorDuringAMeasurementIsLeftToItsFinish) {
    const auto token = metrics->beginSync(false);

    // While a pass is open the error only records its code. The failed event comes from
    // finishSync, so one failure is not reported twice.
    metrics->recordSyncError(InitialAccountSyncError::Reason::offline);

    EXPECT_TRUE(reporter->events.empty());
    EXPECT_EQ(metrics->lastSyncError(), "OFFLINE");
    metrics->finishSync(token, true);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::initial, 0, SyncResult::failed)});
}

TEST_F(AccountSyncAnalyticsTest, AStoppedSyncChangesNeitherTheErrorNorObserving) {
    completeFirstPass();
    metrics->recordFailure("PUSH_FAILED");

    // A stopped sync is not treated as a failure: the earlier code stays, and the document applied
    // below is still reported, which shows that observing goes on.
    metrics->recordSyncError(InitialAccountSyncError::Reason::stopped);

    EXPECT_EQ(metrics->lastSyncError(), "PUSH_FAILED");
    EXPECT_TRUE(reporter->events.empty());
    metrics->recordApplied(1);
    EXPECT_EQ(reporter->events,
              std::vector{syncCompletedEvent(SyncDirection::pull, 1, SyncResult::succeeded)});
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
        // Left open across the config error to show that the error neither closes the pass nor
        // alters its count: the 2 documents applied later are still reported as a success.
        const auto token = metrics->beginSync(true);

        metrics->recordUserConfigError({.reason = each.reason});

        EXPECT_EQ(metrics->lastSyncError(), each.code);
        const ProductEvent reported{
            ProductEvent::ProductError{.area = ProductErrorArea::sync, .errorKind = each.kind}};
        EXPECT_EQ(reporter->events, std::vector{reported});
        metrics->recordApplied(2);
        metrics->finishSync(token, false);
        EXPECT_EQ(reporter->events.back().value,
                  syncCompletedEvent(SyncDirection::pull, 2, SyncResult::succeeded).value);
    }
}

TEST_F(AccountSyncAnalyticsTest, SuccessClearsTheLastFailureAndFailureKeepsItsCode) {
    // A failure on its own leaves the sync time unset. The success below sets the time and clears
    // the code, and neither call sends an event.
    metrics->recordFailure("LOCAL_OUTBOX");
    EXPECT_EQ(metrics->lastSyncError(), "LOCAL_OUTBOX");
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);

    metrics->recordSuccess();

    EXPECT_EQ(metrics->lastSyncError(), std::nullopt);
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
    EXPECT_TRUE(reporter->events.empty());
}

}  // namespace
}  // namespace quorla::app_logic
