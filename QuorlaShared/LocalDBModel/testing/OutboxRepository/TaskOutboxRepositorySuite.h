// The behaviour every task outbox store must give LocalTaskOutboxRepository, as a suite over a
// store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ranges>
#include <string>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalTaskOutboxRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/OutboxStore.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db::testing {

// Runs LocalTaskOutboxRepository against a store made by the factory parameter, judging it by its
// return values and by the raw tables afterwards. Tests seed rows directly in the store, call the
// prepare, retry or settle methods, then compare states() or the store's tables. A row goes from
// QUEUED to IN_FLIGHT when a batch takes it, back to QUEUED when it is retried, and leaves the
// table once it is settled. Whatever must carry over from one repository call to the next lives in
// the store, because repository() builds a new object for each call.
class TaskOutboxRepositorySuite : public ::testing::TestWithParam<OutboxStoreFactory> {
protected:
    // Whole milliseconds held in a double, the type the repository takes for times; a value with a
    // fraction would be refused as a settlement mismatch.
    static constexpr double kNow = 1700000000000;

    void SetUp() override { store = GetParam()(); }

    // The clock captures `now` by value, so it stays fixed for this repository and a test can
    // stand just before or exactly at a lease expiry.
    [[nodiscard]] LocalTaskOutboxRepository repository(double now = kNow) const {
        return {store->taskOutboxDriver(), [now] { return now; }};
    }

    // A status change is acknowledged with a NoneEffect, which makes it the plain mutation for
    // tests that are not about effects.
    static sync::TaskMutation completion(const std::string& operation, const std::string& task) {
        return sync::testing::taskMutation(
            operation, task, {sync::SetTaskStatusCommand{domain::TaskStatus::completed}});
    }

    // The task is fixed to "task-1" so that several edits hit the same task and can be folded into
    // one.
    static sync::TaskMutation contentEdit(const std::string& operation, const std::string& title) {
        return sync::testing::taskMutation(
            operation, "task-1",
            {sync::UpdateTaskContentCommand{.note = std::nullopt,
                                            .readingLanguageHint = sync::ReadingLanguageHint::none,
                                            .title = domain::TaskTitle{title}}});
    }

    // Writes past the repository, with the sequence chosen by the caller, so rows can be inserted
    // out of order or already in flight. Without a delivery the row is queued.
    void insert(const sync::TaskMutation& mutation, std::int64_t sequence,
                TaskOutboxDelivery delivery = {QueuedDelivery{}}) {
        store->insertTaskRow(taskOutboxRow(mutation, sequence, std::move(delivery)));
    }

    // Each row's state column by local operation.
    [[nodiscard]] std::map<std::string, std::string> states() const {
        // A column without text reads as an empty string, and rows sharing an operation would
        // collapse into one entry, so the map's size equals the row count only while operations
        // differ.
        std::map<std::string, std::string> states;
        for (const LocalTaskOutboxRow& row : store->taskRows()) {
            states[row.localOperationId.text().value_or("")] = row.state.text().value_or("");
        }
        return states;
    }

    // Charges 100 bytes an entry, so a full batch of 50 measures 5000, far below the 524288 limit,
    // and the entry count decides where the batch is cut.
    static std::int64_t smallEntries(const std::vector<sync::QueuedTaskOutboxEntry>& entries) {
        return static_cast<std::int64_t>(entries.size()) * 100;
    }

    // One error value covers invalid times, repeated resolutions, a lease without a widget id and
    // effects that do not fit the mutation.
    static LocalOutboxError settlementMismatch() { return {SettlementMismatch{}}; }

    std::unique_ptr<OutboxStore> store;
};

TEST_P(TaskOutboxRepositorySuite, AnEmptyOutboxPreparesNothingAndRetriesWithoutWriting) {
    const auto prepared = repository().prepareNextBatch(smallEntries);
    const auto positions = repository().readPendingMutationPositions();

    ASSERT_TRUE(prepared.has_value());
    // Having nothing to send is a success holding no batch, which callers must tell apart from an
    // error.
    EXPECT_EQ(prepared->value, std::nullopt);
    ASSERT_TRUE(positions.has_value());
    EXPECT_TRUE(positions->value.empty());
    EXPECT_TRUE(repository().retryInFlight().has_value());
    // Naming an operation the outbox does not hold is a success too, not an error.
    EXPECT_TRUE(repository().retryInFlight({sync::LocalOperationId{"op-1"}}).has_value());
    EXPECT_TRUE(store->taskRows().empty());
}

TEST_P(TaskOutboxRepositorySuite, TakesTheFirstFiftyQueuedEntriesInSequenceOrder) {
    // Ten rows more than a batch takes, each for its own task so that no two can fold together.
    for (int index = 1; index <= 60; ++index) {
        insert(completion("op-" + std::to_string(index), "task-" + std::to_string(index)), index);
    }

    const auto prepared = repository().prepareNextBatch(smallEntries);

    ASSERT_TRUE(prepared.has_value() && prepared->value.has_value());
    const PreparedTaskMutationBatch& batch = *prepared->value;
    ASSERT_EQ(batch.entries().size(), 50U);
    // 50 entries at 100 bytes each: the batch reports the measure of what it finally holds, not of
    // the 60 queued rows.
    EXPECT_EQ(batch.encodedByteLength(), 5000);
    EXPECT_EQ(batch.entries().front().mutation, completion("op-1", "task-1"));
    EXPECT_EQ(batch.entries().back().mutation, completion("op-50", "task-50"));
    // The cut falls between op-50 and op-51. Rows beyond it must stay QUEUED, or a later batch
    // would not pick them up.
    const auto after = states();
    EXPECT_EQ(std::ranges::count(after | std::views::values, "IN_FLIGHT"), 50);
    EXPECT_EQ(after.at("op-50"), "IN_FLIGHT");
    EXPECT_EQ(after.at("op-51"), "QUEUED");
    EXPECT_EQ(std::ranges::count(after | std::views::values, "QUEUED"), 10);
}

TEST_P(TaskOutboxRepositorySuite, FoldsEarlierEditsOfOneTaskIntoTheLastAndDeletesThem) {
    insert(contentEdit("op-1", "A"), 1);
    insert(contentEdit("op-2", "B"), 2);
    insert(contentEdit("op-3", "C"), 3);

    const auto prepared = repository().prepareNextBatch(smallEntries);

    ASSERT_TRUE(prepared.has_value() && prepared->value.has_value());
    // The last edit survives and the two earlier operations are listed as folded away, in sequence
    // order. The length is 100 because one entry is left to measure.
    EXPECT_EQ(*prepared->value, PreparedTaskMutationBatch(100, {{contentEdit("op-3", "C")}},
                                                          {sync::LocalOperationId{"op-1"},
                                                           sync::LocalOperationId{"op-2"}}));
    // The folded rows are deleted, not marked, so a later retry cannot bring back title A or B
    // after C.
    EXPECT_EQ(states(), (std::map<std::string, std::string>{{"op-3", "IN_FLIGHT"}}));
}

TEST_P(TaskOutboxRepositorySuite, ARefusedCutNamesWhyAndChangesNoRow) {
    insert(completion("op-1", "task-1"), 1);
    insert(completion("op-2", "task-2"), 2);
    const auto rowsBefore = store->taskRows();
    // The measure ignores the entries it is given, so making the batch smaller cannot help. At
    // 524289 bytes even op-1 alone is over 524288, and the error names it. A negative length and
    // 2^53 are refused as lengths, with the value in the error.
    const struct {
        const char* name;
        std::int64_t firstMeasure;
        LocalOutboxBatchError expected;
    } cases[] = {
        {"one byte over the limit",
         524289,
         {MutationExceedsPushRequestLimit{sync::LocalOperationId{"op-1"}, 524288}}},
        {"negative", -1, {InvalidPushRequestByteLength{-1}}},
        {"2^53", 9007199254740992, {InvalidPushRequestByteLength{9007199254740992}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto prepared = repository().prepareNextBatch(
            [&each](const std::vector<sync::QueuedTaskOutboxEntry>&) { return each.firstMeasure; });

        ASSERT_FALSE(prepared.has_value());
        EXPECT_EQ(prepared.error(), LocalOutboxError{each.expected});
        // Checked inside the loop, so a case that marked or deleted a row fails under its own name
        // and the next case still starts from the same two rows.
        EXPECT_EQ(store->taskRows(), rowsBefore);
    }
}

TEST_P(TaskOutboxRepositorySuite, ARowThatDoesNotDecodeIsSkippedLeftAloneAndReported) {
    insert(completion("op-1", "task-1"), 1);
    LocalTaskOutboxRow broken = taskOutboxRow(completion("op-2", "task-2"), 2);
    // Only the payload is damaged; the sequence stays readable, and the corruption report
    // identifies the row by it.
    broken.taggedPayload = SQLiteValue::text("not JSON");
    store->insertTaskRow(broken);
    insert(completion("op-3", "task-3"), 3);
    const std::vector<LocalOutboxCorruptError> corrupt = {{2}};

    const auto positions = repository().readPendingMutationPositions();
    const auto prepared = repository().prepareNextBatch(smallEntries);
    const auto retried = repository().retryInFlight();

    ASSERT_TRUE(positions.has_value());
    EXPECT_EQ(positions->corruptRows, corrupt);
    ASSERT_EQ(positions->value.size(), 2U);
    // The entry after the broken row moves up to index 1 but keeps its own sequence, 3, so
    // positions must not be taken for sequences.
    EXPECT_EQ(positions->value[1], (LocalOutboxPosition{sync::LocalOperationId{"op-3"},
                                                        domain::WorkspaceId{"workspace-1"}, 3}));
    ASSERT_TRUE(prepared.has_value() && prepared->value.has_value());
    EXPECT_EQ(prepared->corruptRows, corrupt);
    EXPECT_EQ(prepared->value->entries().size(), 2U);
    EXPECT_TRUE(retried.has_value());
    // Rows come back in ascending sequence, so index 1 is sequence 2. Reading, preparing and
    // retrying have all passed over it without changing a column.
    EXPECT_EQ(store->taskRows().at(1), broken);
}

TEST_P(TaskOutboxRepositorySuite,
       RequeuesApplicationEntriesAndWidgetEntriesOnlyOnceTheirLeaseExpired) {
    const WidgetTaskMutationLease lease{"widget-1", kNow};
    // Each case needs untouched rows, so the store itself is replaced. The retry lambdas build
    // their repository when they run and therefore use the new store.
    const auto setUp = [&] {
        store = GetParam()();
        insert(completion("op-app", "task-1"), 1, {AppDelivery{}});
        insert(completion("op-widget", "task-2"), 2, {WidgetDelivery{lease}});
        insert(completion("op-queued", "task-3"), 3);
    };
    using States = std::map<std::string, std::string>;
    // The lease ends at kNow and the boundary counts as expired: at kNow - 1 the widget entry
    // stays in flight, at kNow it is requeued. The widget retry leaves the application's entry
    // alone.
    const struct {
        const char* name;
        std::function<bool()> retry;
        States expected;
    } cases[] = {
        {"all before the expiry", [&] { return repository(kNow - 1).retryInFlight().has_value(); },
         States{{"op-app", "QUEUED"}, {"op-widget", "IN_FLIGHT"}, {"op-queued", "QUEUED"}}},
        {"all at the expiry", [&] { return repository(kNow).retryInFlight().has_value(); },
         States{{"op-app", "QUEUED"}, {"op-widget", "QUEUED"}, {"op-queued", "QUEUED"}}},
        {"widget at the expiry",
         [&] { return repository().retryExpiredWidgetInFlight(kNow).has_value(); },
         States{{"op-app", "IN_FLIGHT"}, {"op-widget", "QUEUED"}, {"op-queued", "QUEUED"}}},
        {"named entries",
         [&] {
             // The clock stands at kNow, where the lease has expired, yet op-widget stays in
             // flight: a retry by name requeues the application's entries and passes over widget,
             // queued and unknown ones without an error.
             return repository()
                 .retryInFlight(
                     {sync::LocalOperationId{"op-widget"}, sync::LocalOperationId{"op-queued"},
                      sync::LocalOperationId{"op-unknown"}, sync::LocalOperationId{"op-app"}})
                 .has_value();
         },
         States{{"op-app", "QUEUED"}, {"op-widget", "IN_FLIGHT"}, {"op-queued", "QUEUED"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        setUp();

        EXPECT_TRUE(each.retry());

        EXPECT_EQ(states(), each.expected);
    }
    // Uses the rows left by the last case. op-app and op-queued are taken while op-widget is still
    // in flight; a requeued row that kept its old delivery would not be read as queued.
    const auto requeued = repository().prepareNextBatch(smallEntries);
    ASSERT_TRUE(requeued.has_value() && requeued->value.has_value());
    EXPECT_EQ(requeued->value->entries().size(), 2U) << "requeued rows carry the queued delivery";
}

TEST_P(TaskOutboxRepositorySuite, RefusesInvalidTimesAndRepeatedResolutionsWithoutATransaction) {
    const sync::OutboxResolution applied{
        sync::OutboxAcknowledged{sync::LocalOperationId{"op-1"}, {sync::NoneEffect{}}}};
    // A fraction, a negative, a NaN and 2^53, one past the largest integer below which doubles
    // hold every whole number exactly. Zero is valid, as the last call of this test shows.
    const double invalidTimes[] = {1.5, -1, std::nan(""), 9007199254740992};
    for (const double time : invalidTimes) {
        SCOPED_TRACE(time);

        EXPECT_EQ(repository().settleBatch({applied}, time).error(), settlementMismatch());
        EXPECT_EQ(repository().retryExpiredWidgetInFlight(time).error(), settlementMismatch());
        // Here the bad time comes from the repository's own clock instead of an argument, and it
        // is checked just the same.
        EXPECT_EQ(repository(time).retryInFlight().error(), settlementMismatch());
    }
    // Two resolutions of one operation are refused even when they are equal, since the second
    // would have no row left to settle.
    EXPECT_EQ(repository().settleBatch({applied, applied}, kNow).error(), settlementMismatch());
    EXPECT_EQ(repository().settleWidgetMutation(applied, {"", kNow}, kNow).error(),
              settlementMismatch());
    // The refusals come before any transaction is opened. The count is read ahead of the valid
    // call below, which is free to open one.
    EXPECT_EQ(store->transactionCount(), 0);
    EXPECT_TRUE(repository().settleBatch({}, 0).has_value());
}

TEST_P(TaskOutboxRepositorySuite, SettlesRejectionsDeletionsAndPlacementsInSequenceOrder) {
    const auto move = [](const std::string& operation, const std::string& task) {
        return sync::testing::taskMutation(
            operation, task,
            {sync::MoveTaskCommand{.listId = domain::ListId{"list-1"},
                                   .nextTaskId = std::nullopt,
                                   .previousTaskId = std::nullopt,
                                   .provisionalOrderKey = domain::OrderKey{"a0"}}});
    };
    const auto deletion = [](const std::string& operation, const std::string& task) {
        return sync::testing::taskMutation(operation, task, {sync::DeleteTaskCommand{}});
    };
    // Sequence 9 is inserted before 4, and the resolutions below arrive in that order too, so the
    // ascending order of the recorded placements has to come from the repository.
    insert(move("op-move-9", "task-9"), 9, {AppDelivery{}});
    insert(move("op-move-4", "task-4"), 4, {AppDelivery{}});
    insert(deletion("op-delete", "task-5"), 5, {AppDelivery{}});
    insert(deletion("op-delete-unknown", "task-6"), 6, {AppDelivery{}});
    insert(completion("op-rejected", "task-7"), 7, {AppDelivery{}});
    insert(completion("op-queued", "task-8"), 8);
    insert(move("op-move-gone", "task-3"), 3, {AppDelivery{}});
    // task-4 gets no local row, which shows that its placement is recorded even with no projection
    // to move.
    store->insertTask("workspace-1", "task-9", "list-0");
    store->insertTask("workspace-1", "task-5", "list-0");
    store->insertTask("workspace-1", "task-3", "list-0");
    // task-3 was already deleted at sequence 2, before its move at sequence 3, so the acknowledged
    // move must not place it again.
    store->insertConfirmedDeletion({"workspaces/workspace-1/tasks/task-3", 2});
    // The server's answer, list-2 at b1, differs from the list-1 at a0 in the command, so the
    // assertions can tell which of the two was stored.
    const auto moved = [](const char* operation, std::int64_t revision) {
        return sync::OutboxResolution{sync::OutboxAcknowledged{
            sync::LocalOperationId{operation},
            {sync::TaskMovedEffect{domain::ListId{"list-2"}, domain::OrderKey{"b1"}, revision}}}};
    };

    const auto settled = repository().settleBatch(
        {moved("op-move-9", 3),
         moved("op-move-4", 2),
         {sync::OutboxAcknowledged{sync::LocalOperationId{"op-delete"}, {sync::NoneEffect{}}}},
         {sync::OutboxAcknowledged{sync::LocalOperationId{"op-delete-unknown"},
                                   {sync::UnknownEffect{}}}},
         {sync::OutboxPermanentlyRejected{sync::LocalOperationId{"op-rejected"},
                                          sync::MutationRejectionReason::task_not_found}},
         {sync::OutboxPermanentlyRejected{sync::LocalOperationId{"op-queued"},
                                          sync::MutationRejectionReason::task_not_found}},
         moved("op-move-gone", 4)},
        kNow);

    ASSERT_TRUE(settled.has_value());
    // op-queued is not in flight, so its rejection is ignored: the row stays, and no rejection is
    // recorded for it below.
    EXPECT_EQ(states(), (std::map<std::string, std::string>{{"op-queued", "QUEUED"}}));
    EXPECT_EQ(store->taskRejections(), (std::vector<LocalTaskRejectionRecord>{
                                           {.localOperationId = "op-rejected",
                                            .reason = sync::MutationRejectionReason::task_not_found,
                                            .rejectedAtMilliseconds = kNow,
                                            .taskId = "task-7",
                                            .workspaceId = "workspace-1"}}));
    // task-5 is recorded at sequence 5, that of its own mutation. task-6 is missing because an
    // unknown effect settles the row without confirming the deletion.
    EXPECT_EQ(store->confirmedDeletions(),
              (std::vector<ConfirmedDeletion>{{"workspaces/workspace-1/tasks/task-3", 2},
                                              {"workspaces/workspace-1/tasks/task-5", 5}}));
    const auto placementAt = [](const char* task, std::int64_t revision, std::int64_t sequence) {
        return ConfirmedPlacement{
            .documentPath = std::string("workspaces/workspace-1/tasks/") + task,
            .listId = "list-2",
            .orderKey = "b1",
            .placementRevision = revision,
            .mutationSequence = sequence};
    };
    EXPECT_EQ(store->confirmedPlacements(),
              (std::vector<ConfirmedPlacement>{placementAt("task-4", 2, 4),
                                               placementAt("task-9", 3, 9)}));
    // The confirmed deletion removes the local row of task-5 and the move takes task-9 to the
    // server's list, while task-3 keeps list-0 because its move was not applied.
    EXPECT_EQ(store->taskList("workspace-1", "task-5"), std::nullopt);
    EXPECT_EQ(store->taskList("workspace-1", "task-9"), "list-2");
    EXPECT_EQ(store->taskList("workspace-1", "task-3"), "list-0");
}

TEST_P(TaskOutboxRepositorySuite, AnEffectThatDoesNotFitWritesNothingNotEvenRejections) {
    insert(sync::testing::taskMutation(
               "op-move", "task-1",
               {sync::MoveTaskCommand{.listId = domain::ListId{"list-1"},
                                      .nextTaskId = std::nullopt,
                                      .previousTaskId = std::nullopt,
                                      .provisionalOrderKey = domain::OrderKey{"a0"}}}),
           1, {AppDelivery{}});
    insert(completion("op-rejected", "task-2"), 2, {AppDelivery{}});
    const auto rowsBefore = store->taskRows();

    // A move must be acknowledged with a place, so the NoneEffect does not fit. The valid
    // rejection in the same batch is held back as well, because a batch settles whole or not at
    // all.
    const auto settled = repository().settleBatch(
        {{sync::OutboxPermanentlyRejected{sync::LocalOperationId{"op-rejected"},
                                          sync::MutationRejectionReason::unknown}},
         {sync::OutboxAcknowledged{sync::LocalOperationId{"op-move"}, {sync::NoneEffect{}}}}},
        kNow);

    EXPECT_EQ(settled.error(), settlementMismatch());
    EXPECT_EQ(store->taskRows(), rowsBefore);
    EXPECT_TRUE(store->taskRejections().empty());
}

TEST_P(TaskOutboxRepositorySuite, SettlesOnlyEntriesHeldByWhoeverSettles) {
    const WidgetTaskMutationLease lease{"widget-1", kNow + 60000};
    insert(completion("op-widget", "task-1"), 1, {WidgetDelivery{lease}});
    insert(completion("op-app", "task-2"), 2, {AppDelivery{}});
    const auto applied = [](const char* operation) {
        return sync::OutboxResolution{
            sync::OutboxAcknowledged{sync::LocalOperationId{operation}, {sync::NoneEffect{}}}};
    };

    // Settling an entry held by someone else succeeds without effect; the caller gets no error, so
    // the row count below is what proves that nothing was settled.
    EXPECT_TRUE(repository().settleBatch({applied("op-widget")}, kNow).has_value());
    // The same widget with another expiry, kNow + 1 instead of kNow + 60000, does not hold the
    // entry: the lease has to match in both parts.
    EXPECT_TRUE(repository()
                    .settleWidgetMutation(applied("op-widget"), {"widget-1", kNow + 1}, kNow)
                    .has_value());
    EXPECT_TRUE(repository().settleWidgetMutation(applied("op-app"), lease, kNow).has_value());
    EXPECT_EQ(states().size(), 2U);

    EXPECT_TRUE(repository().settleWidgetMutation(applied("op-widget"), lease, kNow).has_value());

    EXPECT_EQ(states(), (std::map<std::string, std::string>{{"op-app", "IN_FLIGHT"}}));
}

TEST_P(TaskOutboxRepositorySuite, WhateverTheTransactionRaisesIsATransactionFailureAndRollsBack) {
    // Two edits of one task give the preparation a row to fold away as well as one to mark, and
    // op-3 gives the retry something to requeue.
    insert(contentEdit("op-1", "A"), 1);
    insert(contentEdit("op-2", "B"), 2);
    insert(completion("op-3", "task-3"), 3, {AppDelivery{}});
    const auto rowsBefore = store->taskRows();
    store->failRequirement("markInFlight");
    store->failRequirement("requeueInFlight");
    // What the driver raises reaches the caller as an error value, not as an exception.
    const LocalOutboxError failed{LocalRepositoryWriteError::transactionFailed()};

    EXPECT_EQ(repository().prepareNextBatch(smallEntries).error(), failed);
    EXPECT_EQ(repository().retryInFlight().error(), failed);
    // op-1 must still be there: if its removal outlived the failed marking, the outbox would have
    // lost a row without sending the edit that replaces it.
    EXPECT_EQ(store->taskRows(), rowsBefore);
}

}  // namespace quorla::local_db::testing
