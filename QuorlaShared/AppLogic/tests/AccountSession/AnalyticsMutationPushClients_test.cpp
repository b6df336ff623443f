/*
 * Checks decorators around the task and list push clients that turn each push outcome into a
 * metrics update and a product event tied to the user's event scope. A push that succeeds clears
 * the last error and stamps the time, and one that throws records PUSH_FAILED and passes the same
 * exception on. Cancellation is the exception: a push cancelled beforehand never reaches the inner
 * client, and one cancelled in flight hands back its outcome without being recorded. The fake
 * clients take their outcomes from the test, either up front or through held pushes resolved
 * later.
 */
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/AnalyticsMutationPushClients.h"
#include "AppLogic/testing/AccountSession/RecordedSyncAnalytics.h"
#include "AppLogic/testing/Analytics/ProductEventSamples.h"
#include "AppLogic/testing/Push/FakeMutationPushClients.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::app_logic {
namespace {

using testing::RecordingProductAnalytics;
using testing::syncCompletedEvent;
using testing::thrownException;

// Identifiers come from the index, op-0 with task-0 and so on, so two calls with the same count
// give equal entries that can be compared with what was pushed.
std::vector<sync::InFlightTaskOutboxEntry> taskEntries(std::size_t count) {
    std::vector<sync::InFlightTaskOutboxEntry> entries;
    for (std::size_t index = 0; index < count; ++index) {
        const auto id = "op-" + std::to_string(index);
        entries.push_back({sync::testing::taskMutation(id, "task-" + std::to_string(index),
                                                       {sync::SetTaskPinnedCommand{true}})});
    }
    return entries;
}

// Uses the same op-N identifiers as taskEntries, so the results for a given count match the
// entries of that count.
std::vector<sync::TaskMutationResult> appliedResults(std::size_t count) {
    std::vector<sync::TaskMutationResult> results;
    for (std::size_t index = 0; index < count; ++index) {
        results.push_back({sync::TaskMutationResult::Applied{
            sync::LocalOperationId{"op-" + std::to_string(index)}, {}}});
    }
    return results;
}

class AnalyticsMutationPushClientsTest : public ::testing::Test,
                                         protected testing::RecordedSyncAnalytics {
protected:
    // Ends pushes still held when a test is over with a cancellation error. The destructor body
    // runs before the members are destroyed, so the clients still exist at that point.
    ~AnalyticsMutationPushClientsTest() override {
        taskClient->failHeld(std::make_exception_ptr(runtime::CancellationError()));
    }

    // Expected event for a push by u1 while the scope is still active. A test that invalidates the
    // scope has to build its own expectation.
    RecordingProductAnalytics::ScopedEvent pushEvent(std::int64_t count,
                                                     ProductOperationResult result) const {
        return {.event = syncCompletedEvent(ProductSyncDirection::push, count, result),
                .userID = "u1",
                .scopeActive = true};
    }

    std::shared_ptr<ProductAnalyticsEventScope> scope =
        std::make_shared<ProductAnalyticsEventScope>("u1");
    std::shared_ptr<testing::FakeTaskMutationPushClient> taskClient =
        std::make_shared<testing::FakeTaskMutationPushClient>();
    AnalyticsTaskPushClient decorated{taskClient, reporter, metrics, scope};
};

TEST_F(AnalyticsMutationPushClientsTest, AFailedPushIsRecordedReportedAndRethrownAsTheSameError) {
    const auto offline = std::make_exception_ptr(std::runtime_error("offline"));
    // Outcomes are used up in the order they are set: the first push fails and the second gets one
    // applied result.
    taskClient->fail(offline);
    taskClient->answer(appliedResults(1));

    const auto thrown = thrownException(decorated.push(taskEntries(3), {}));

    // Exception pointers are equal only when they refer to the same exception object, so this
    // rules out a wrapped or newly made error.
    EXPECT_EQ(thrown, offline);
    EXPECT_EQ(metrics->lastSyncError(), "PUSH_FAILED");
    // A failed push has no results to count, so the 3 is the number of entries that were sent.
    EXPECT_EQ(reporter->scopedEvents, std::vector{pushEvent(3, ProductOperationResult::failed)});
    // Push events go through the scoped channel and must not also appear among the plain ones.
    EXPECT_TRUE(reporter->events.empty());

    const auto results = runtime::runToCompletion(decorated.push(taskEntries(1), {}));

    EXPECT_EQ(results, appliedResults(1));
    EXPECT_EQ(metrics->lastSyncError(), std::nullopt);
    EXPECT_EQ(metrics->lastSyncedAt(), *now);
    EXPECT_EQ(reporter->scopedEvents.back(), pushEvent(1, ProductOperationResult::succeeded));
    ASSERT_EQ(taskClient->pushed.size(), 2U);
    EXPECT_EQ(taskClient->pushed[0], taskEntries(3));
}

TEST_F(AnalyticsMutationPushClientsTest, AnUndecodableAnswerCountsAsAFailedPush) {
    // The thrown value is a PushWorkerError this time, and it is recorded just like the runtime
    // error above: PUSH_FAILED, with a count of 2.
    taskClient->fail(std::make_exception_ptr(PushWorkerError::invalidResponse));

    const auto thrown = thrownException(decorated.push(taskEntries(2), {}));

    ASSERT_NE(thrown, nullptr);
    EXPECT_THROW(std::rethrow_exception(thrown), PushWorkerError);
    EXPECT_EQ(metrics->lastSyncError(), "PUSH_FAILED");
    EXPECT_EQ(reporter->scopedEvents, std::vector{pushEvent(2, ProductOperationResult::failed)});
}

TEST_F(AnalyticsMutationPushClientsTest, ACancelledContextPushesNothing) {
    runtime::CancellationSource cancellation;
    cancellation.cancel();

    const auto thrown = thrownException(
        decorated.push(taskEntries(1), runtime::CallContext{.cancellation = cancellation.token()}));

    EXPECT_THROW(std::rethrow_exception(thrown), runtime::CancellationError);
    // The cancelled token stops the call ahead of the inner client, so there was no push and hence
    // no event to report.
    EXPECT_TRUE(taskClient->pushed.empty());
    EXPECT_TRUE(reporter->scopedEvents.empty());
}

TEST_F(AnalyticsMutationPushClientsTest, APushCancelledInFlightPassesItsOutcomeUnrecorded) {
    // Serves as a marker: a recorded success would clear this code and a recorded failure would
    // replace it with PUSH_FAILED, so finding it unchanged rules out both.
    metrics->recordFailure("LOCAL_OUTBOX");
    // Holds are matched to pushes in order, so this one belongs to the push of 2 entries and the
    // next to the push of 1.
    auto answered = taskClient->hold();
    auto failed = taskClient->hold();
    runtime::CancellationSource cancellation;
    const runtime::CallContext context{.cancellation = cancellation.token()};

    auto answering = decorated.push(taskEntries(2), context);
    auto failing = decorated.push(taskEntries(1), context);
    // Both pushes have to be in flight before the cancel. Otherwise they would be refused at the
    // start, as in the test above, and the held outcomes would never be used.
    runtime::runUntilIdle();
    cancellation.cancel();
    answered.resolve(appliedResults(2));
    const auto offline = std::make_exception_ptr(std::runtime_error("offline"));
    failed.fail(offline);

    EXPECT_EQ(runtime::runToCompletion(std::move(answering)), appliedResults(2));
    EXPECT_EQ(thrownException(std::move(failing)), offline);
    ASSERT_EQ(taskClient->contexts.size(), 2U);
    // The caller's context reaches the inner client, which can therefore see the cancellation for
    // itself.
    EXPECT_TRUE(taskClient->contexts[0].cancellation.isCancelled());
    EXPECT_EQ(metrics->lastSyncError(), "LOCAL_OUTBOX");
    EXPECT_EQ(metrics->lastSyncedAt(), std::nullopt);
    EXPECT_TRUE(reporter->scopedEvents.empty());
}

TEST_F(AnalyticsMutationPushClientsTest, TheListClientReportsInTheScopeAsItStandsWhenThePushEnds) {
    auto listClient = std::make_shared<testing::FakeListMutationPushClient>();
    AnalyticsListPushClient list{listClient, reporter, metrics, scope};
    const sync::InFlightListOutboxEntry entry{
        {.command = {sync::RenameListCommand{domain::ListName{"Home"}}},
         .listId = domain::ListId{"list-1"},
         .localOperationId = sync::LocalOperationId{"rename"},
         .workspaceId = domain::WorkspaceId{"workspace-1"}}};
    const std::vector<sync::ListMutationResult> results{
        {sync::ListMutationResult::Applied{sync::LocalOperationId{"rename"}, {}}}};
    listClient->answer(results);
    // An inactive scope does not suppress the report. The event is still recorded for u1, but with
    // scopeActive false.
    scope->invalidate();

    EXPECT_EQ(runtime::runToCompletion(list.push({entry}, {})), results);
    ASSERT_EQ(listClient->pushed.size(), 1U);
    EXPECT_EQ(listClient->pushed[0], std::vector{entry});
    const RecordingProductAnalytics::ScopedEvent reported{
        .event =
            syncCompletedEvent(ProductSyncDirection::push, 1, ProductOperationResult::succeeded),
        .userID = "u1",
        .scopeActive = false};
    EXPECT_EQ(reporter->scopedEvents, std::vector{reported});
}

}  // namespace
}  // namespace quorla::app_logic
