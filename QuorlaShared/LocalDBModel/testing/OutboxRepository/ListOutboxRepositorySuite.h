// The behaviour every list outbox store must give LocalListOutboxRepository, as a suite over a
// store factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LocalDBModel/OutboxRepository/LocalListOutboxRepository.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/OutboxRepository/OutboxStore.h"

namespace quorla::local_db::testing {

// Each test gets a new store from the parameter, seeds rows straight into it, acts through the
// repository and then compares what the store holds. Expectations therefore rest on stored data,
// not on state inside a repository object.
class ListOutboxRepositorySuite : public ::testing::TestWithParam<OutboxStoreFactory> {
protected:
    // A whole number of milliseconds, although the type is double: settleBatch is expected to
    // refuse a fraction.
    static constexpr double kNow = 1700000000000;

    void SetUp() override { store = GetParam()(); }

    // Builds a new repository for each call over the same database, so consecutive steps in a test
    // can share only what was stored.
    [[nodiscard]] LocalListOutboxRepository repository() const {
        return {store->listOutboxDriver()};
    }

    static sync::ListMutation rename(const std::string& operation, const std::string& list) {
        return listMutation(operation, list, {sync::RenameListCommand{domain::ListName{"Home"}}});
    }

    static sync::ListMutation move(const std::string& operation, const std::string& list) {
        return listMutation(operation, list,
                            {sync::MoveListCommand{.nextListId = std::nullopt,
                                                   .previousListId = std::nullopt,
                                                   .provisionalOrderKey = domain::OrderKey{"a0"}}});
    }

    static sync::ListMutation deletion(const std::string& operation, const std::string& list) {
        return listMutation(operation, list, {sync::ListMutationCommand::DeleteListWithTasks{}});
    }

    // The destination is fixed as "list-9", so a settlement that moves tasks should name that
    // list.
    static sync::ListMutation deletionInto(const std::string& operation, const std::string& list) {
        return listMutation(
            operation, list,
            {sync::DeleteListAndMoveTasksCommand{.destinationListId = domain::ListId{"list-9"},
                                                 .provisionalTaskOrders = {}}});
    }

    // Bypasses the repository, which lets a test start from rows already in flight and choose the
    // sequences itself.
    void insert(const sync::ListMutation& mutation, std::int64_t sequence,
                sync::OutboxStatus state = sync::OutboxStatus::queued) {
        store->insertListRow(listOutboxRow(mutation, sequence, state));
    }

    // Keyed by operation id, so comparisons ignore row order. A column without text shows up as an
    // empty string.
    [[nodiscard]] std::map<std::string, std::string> states() const {
        std::map<std::string, std::string> states;
        for (const LocalListOutboxRow& row : store->listRows()) {
            states[row.localOperationId.text().value_or("")] = row.state.text().value_or("");
        }
        return states;
    }

    // The local operations of the next batch, which is then marked in flight.
    [[nodiscard]] std::vector<std::string> nextBatch() const {
        // Preparing changes the store, so a second call sees just the rows that are still queued.
        // An error and an empty batch both give an empty vector, and a test that expects names
        // fails on either.
        const auto prepared = repository().prepareNextBatch(smallEntries);
        std::vector<std::string> operations;
        if (prepared.has_value() && prepared->value.has_value()) {
            for (const sync::InFlightListOutboxEntry& entry : prepared->value->entries) {
                operations.push_back(entry.mutation.localOperationId.value);
            }
        }
        return operations;
    }

    // Stands in for the encoder: 50 entries measure 5000 bytes, far below the limit of 524288, so
    // size does not cut these batches.
    static std::int64_t smallEntries(const std::vector<sync::QueuedListOutboxEntry>& entries) {
        return static_cast<std::int64_t>(entries.size()) * 100;
    }

    static sync::ListOutboxResolution applied(const char* operation,
                                              sync::MutationAppliedEffect effect) {
        return {sync::ListOutboxResolution::Acknowledged{sync::LocalOperationId{operation},
                                                         std::move(effect)}};
    }

    std::unique_ptr<OutboxStore> store;
};

// The deletion sits between two other mutations. The first batch must stop before it, and the
// second must hold it alone although op-move is also queued.
TEST_P(ListOutboxRepositorySuite, ADeletionWithItsTasksTravelsAlone) {
    insert(rename("op-rename", "list-1"), 1);
    insert(deletion("op-delete", "list-2"), 2);
    insert(move("op-move", "list-3"), 3);

    EXPECT_EQ(nextBatch(), std::vector<std::string>{"op-rename"});
    // Settling removes the row of op-rename, which is why the final states name two operations and
    // not three.
    ASSERT_TRUE(
        repository().settleBatch({applied("op-rename", {sync::NoneEffect{}})}, kNow).has_value());
    EXPECT_EQ(nextBatch(), std::vector<std::string>{"op-delete"});
    EXPECT_EQ(states(), (std::map<std::string, std::string>{{"op-delete", "IN_FLIGHT"},
                                                            {"op-move", "QUEUED"}}));
}

TEST_P(ListOutboxRepositorySuite, TakesTheFirstFiftyAndSkipsRowsThatDoNotDecode) {
    // Ten rows more than one batch takes, so the cut falls between op-50 and op-51.
    for (int index = 1; index <= 60; ++index) {
        insert(rename("op-" + std::to_string(index), "list-" + std::to_string(index)), index);
    }
    LocalListOutboxRow broken = listOutboxRow(rename("op-0", "list-0"), 61);
    // The lowercase text is not the queued state, so the row is not among those a batch is
    // prepared from, yet reading all rows still finds it.
    broken.state = SQLiteValue::text("queued");
    store->insertListRow(broken);
    broken.state = SQLiteValue::text("QUEUED");
    // The column now says move while the payload holds a rename. The row is queued but does not
    // decode, so preparing the batch has to report it.
    broken.commandKind = SQLiteValue::text("MOVE_LIST");
    // A new operation id is needed because the store refuses a second row under the same one.
    broken.localOperationId = SQLiteValue::text("op-00");
    broken.sequence = SQLiteValue::integer(62);
    store->insertListRow(broken);

    const auto prepared = repository().prepareNextBatch(smallEntries);
    // Read after the batch was marked, so the 60 good positions cover 50 rows in flight and 10
    // still queued.
    const auto positions = repository().readPendingMutationPositions();

    ASSERT_TRUE(prepared.has_value() && prepared->value.has_value());
    // The measured length belongs to the 50 entries taken: 50 times 100 is 5000. Of the two broken
    // rows just sequence 62 is reported, even though it lies past the cut.
    EXPECT_EQ(prepared->value->entries.size(), 50U);
    EXPECT_EQ(prepared->value->encodedByteLength, 5000);
    EXPECT_EQ(prepared->corruptRows, std::vector<LocalOutboxCorruptError>{{62}})
        << "a row in another state is not queued";
    EXPECT_EQ(states().at("op-51"), "QUEUED");
    ASSERT_TRUE(positions.has_value());
    EXPECT_EQ(positions->value.size(), 60U);
    // Reading positions goes through rows in every state, so here both broken rows are reported.
    EXPECT_EQ(positions->corruptRows, (std::vector<LocalOutboxCorruptError>{{61}, {62}}));
}

TEST_P(ListOutboxRepositorySuite, ARefusedCutNamesWhyAndChangesNoRow) {
    insert(deletion("op-1", "list-1"), 1);
    const auto rowsBefore = store->listRows();

    // One byte over the limit of 524288 for a single mutation, so no smaller batch could help and
    // the error names that operation.
    const auto tooLarge = repository().prepareNextBatch(
        [](const std::vector<sync::QueuedListOutboxEntry>&) -> std::int64_t { return 524289; });
    // A length cannot be negative. This call finds a mutation to measure just because the refused
    // call before it left op-1 queued.
    const auto invalid = repository().prepareNextBatch(
        [](const std::vector<sync::QueuedListOutboxEntry>&) -> std::int64_t { return -1; });

    EXPECT_EQ(tooLarge.error(),
              (LocalOutboxError{LocalOutboxBatchError{
                  MutationExceedsPushRequestLimit{sync::LocalOperationId{"op-1"}, 524288}}}));
    EXPECT_EQ(invalid.error(),
              (LocalOutboxError{LocalOutboxBatchError{InvalidPushRequestByteLength{-1}}}));
    EXPECT_EQ(store->listRows(), rowsBefore);
}

TEST_P(ListOutboxRepositorySuite, RetriesRequeueInFlightRowsWithoutReadingThem) {
    insert(rename("op-1", "list-1"), 1, sync::OutboxStatus::inFlight);
    insert(rename("op-2", "list-2"), 2, sync::OutboxStatus::inFlight);
    LocalListOutboxRow broken =
        listOutboxRow(rename("op-3", "list-3"), 3, sync::OutboxStatus::inFlight);
    // Would fail to decode, so it shows that retrying works from the state column alone.
    broken.taggedPayload = SQLiteValue::text("not JSON");
    store->insertListRow(broken);

    // There is no row for op-9, and the retry must succeed all the same. The rows not named stay
    // in flight.
    ASSERT_TRUE(repository()
                    .retryInFlight({sync::LocalOperationId{"op-2"}, sync::LocalOperationId{"op-9"}})
                    .has_value());
    EXPECT_EQ(states(), (std::map<std::string, std::string>{
                            {"op-1", "IN_FLIGHT"}, {"op-2", "QUEUED"}, {"op-3", "IN_FLIGHT"}}));
    // Without ids the retry covers all rows in flight, including the one whose payload is not
    // JSON.
    ASSERT_TRUE(repository().retryInFlight().has_value());
    EXPECT_EQ(states(), (std::map<std::string, std::string>{
                            {"op-1", "QUEUED"}, {"op-2", "QUEUED"}, {"op-3", "QUEUED"}}));
}

TEST_P(ListOutboxRepositorySuite, AnEffectThatDoesNotFitWritesNothingNotEvenRejections) {
    insert(listMutation("op-create", "list-1",
                        {sync::CreateListCommand{.name = domain::ListName{"Home"},
                                                 .nextListId = std::nullopt,
                                                 .previousListId = std::nullopt,
                                                 .provisionalOrderKey = domain::OrderKey{"a0"}}}),
           1, sync::OutboxStatus::inFlight);
    // Both accepted operations get an effect of the wrong kind below: a creation is answered with
    // a list move, and a deletion that moves its tasks is answered with deleted tasks.
    insert(deletionInto("op-into", "list-2"), 2, sync::OutboxStatus::inFlight);
    insert(rename("op-rejected", "list-3"), 3, sync::OutboxStatus::inFlight);
    const auto rowsBefore = store->listRows();
    // Placed first in both batches and valid in itself, so a repository that wrote each resolution
    // as it went would leave a rejection behind.
    const sync::ListOutboxResolution rejected{sync::ListOutboxResolution::PermanentlyRejected{
        sync::LocalOperationId{"op-rejected"}, sync::ListMutationRejectionReason::unknown}};

    const auto listMoved = repository().settleBatch(
        {rejected, applied("op-create", {sync::ListMovedEffect{domain::OrderKey{"b0"}, 2}})}, kNow);
    const auto tasksDeleted = repository().settleBatch(
        {rejected, applied("op-into", {sync::TasksDeletedEffect{{}}})}, kNow);

    const LocalOutboxError mismatch{SettlementMismatch{}};
    EXPECT_EQ(listMoved.error(), mismatch);
    EXPECT_EQ(tasksDeleted.error(), mismatch);
    // Comparing whole rows shows that even the rejected operation is still in flight and can be
    // settled again.
    EXPECT_EQ(store->listRows(), rowsBefore);
    EXPECT_TRUE(store->listRejections().empty());
}

TEST_P(ListOutboxRepositorySuite, SettlesDeletionsBeforeMovesAndPlacementsByAscendingSequence) {
    // Rows are inserted out of sequence, and the resolutions below come in yet another order, so
    // the expected order can come from neither.
    insert(deletion("op-delete", "list-1"), 7, sync::OutboxStatus::inFlight);
    insert(move("op-move-9", "list-9"), 9, sync::OutboxStatus::inFlight);
    insert(move("op-move-4", "list-4"), 4, sync::OutboxStatus::inFlight);
    insert(deletionInto("op-into", "list-2"), 5, sync::OutboxStatus::inFlight);
    insert(rename("op-rejected", "list-3"), 6, sync::OutboxStatus::inFlight);
    store->insertList("workspace-1", "list-1");
    store->insertList("workspace-1", "list-2");
    // task-b is deleted below without being inserted, which shows that a deletion is recorded even
    // for a task the projection does not hold.
    store->insertTask("workspace-1", "task-a", "list-1");
    store->insertTask("workspace-1", "task-c", "list-2");
    const auto listMove = [](std::int64_t revision) {
        return sync::MutationAppliedEffect{sync::ListMovedEffect{domain::OrderKey{"k"}, revision}};
    };

    // The move with sequence 9 is handed over before the one with 4, so their ascending order in
    // the result has to come from the stored sequences.
    const auto settled = repository().settleBatch(
        {applied("op-move-9", listMove(3)),
         applied("op-move-4", listMove(2)),
         applied("op-into",
                 {sync::TasksMovedEffect{{{domain::TaskId{"task-c"}, domain::ListId{"list-9"},
                                           domain::OrderKey{"c0"}, 5}}}}),
         applied("op-delete",
                 {sync::TasksDeletedEffect{{domain::TaskId{"task-a"}, domain::TaskId{"task-b"}}}}),
         {sync::ListOutboxResolution::PermanentlyRejected{
             sync::LocalOperationId{"op-rejected"},
             sync::ListMutationRejectionReason::listNotFound}}},
        kNow);

    ASSERT_TRUE(settled.has_value());
    EXPECT_TRUE(store->listRows().empty());
    // The resolution carries just the operation and the reason; the list and the workspace have to
    // come from the stored row.
    EXPECT_EQ(store->listRejections(),
              (std::vector<LocalListRejectionRecord>{
                  {.listId = "list-3",
                   .localOperationId = "op-rejected",
                   .reason = sync::ListMutationRejectionReason::listNotFound,
                   .rejectedAtMilliseconds = kNow,
                   .workspaceId = "workspace-1"}}));
    // The tasks take the sequence of the operation that deleted them, 7. The records of op-delete
    // come before list-2 with sequence 5, so deletions with their tasks are settled first,
    // whatever the sequence.
    EXPECT_EQ(store->confirmedDeletions(),
              (std::vector<ConfirmedDeletion>{{"workspaces/workspace-1/lists/list-1", 7},
                                              {"workspaces/workspace-1/tasks/task-a", 7},
                                              {"workspaces/workspace-1/tasks/task-b", 7},
                                              {"workspaces/workspace-1/lists/list-2", 5}}));
    const auto listPlacement = [](const char* list, std::int64_t revision, std::int64_t sequence) {
        return ConfirmedPlacement{
            .documentPath = std::string("workspaces/workspace-1/lists/") + list,
            .listId = std::nullopt,
            .orderKey = "k",
            .placementRevision = revision,
            .mutationSequence = sequence};
    };
    // The list moves come in ascending sequence, 4 then 9. The task moved by op-into follows them
    // although its sequence is 5, so tasks moved out of a deleted list are placed after the list
    // moves.
    EXPECT_EQ(
        store->confirmedPlacements(),
        (std::vector<ConfirmedPlacement>{listPlacement("list-4", 2, 4),
                                         listPlacement("list-9", 3, 9),
                                         {.documentPath = "workspaces/workspace-1/tasks/task-c",
                                          .listId = "list-9",
                                          .orderKey = "c0",
                                          .placementRevision = 5,
                                          .mutationSequence = 5}}));
    EXPECT_FALSE(store->hasList("workspace-1", "list-1"));
    EXPECT_FALSE(store->hasList("workspace-1", "list-2"));
    EXPECT_EQ(store->taskList("workspace-1", "task-a"), std::nullopt);
    // The task outlives its deleted list because the effect moved it to list-9.
    EXPECT_EQ(store->taskList("workspace-1", "task-c"), "list-9");
}

TEST_P(ListOutboxRepositorySuite, RefusesBadSettlementsBeforeAnyTransaction) {
    const auto resolution = applied("op-1", {sync::UnknownEffect{}});

    // The time must be a whole number of milliseconds, so 1.5 is refused.
    EXPECT_EQ(repository().settleBatch({resolution}, 1.5).error(),
              LocalOutboxError{SettlementMismatch{}});
    // One operation may be resolved just once in a batch, even if both resolutions agree.
    EXPECT_EQ(repository().settleBatch({resolution, resolution}, kNow).error(),
              LocalOutboxError{SettlementMismatch{}});
    // The count includes rolled-back transactions, so zero shows that the refusals came before the
    // store was reached.
    EXPECT_EQ(store->transactionCount(), 0);
    // Zero is an accepted time, and a resolution whose operation has no row is not an error.
    EXPECT_TRUE(repository().settleBatch({resolution}, 0).has_value());
}

TEST_P(ListOutboxRepositorySuite, WhateverTheTransactionRaisesIsATransactionFailureAndRollsBack) {
    insert(deletion("op-1", "list-1"), 1, sync::OutboxStatus::inFlight);
    store->insertList("workspace-1", "list-1");
    // The list's deletion is recorded before those of its tasks, so by the time this requirement
    // fails there are changes to undo.
    store->failRequirement("settleDeletedTask");

    const auto settled = repository().settleBatch(
        {applied("op-1", {sync::TasksDeletedEffect{{domain::TaskId{"task-a"}}}})}, kNow);

    // The in-memory store raises a runtime_error here, and the repository must report it as its
    // own transaction failure.
    EXPECT_EQ(settled.error(), LocalOutboxError{LocalRepositoryWriteError::transactionFailed()});
    // The operation is still in flight and the list is back, so the same settlement could be tried
    // again.
    EXPECT_EQ(states(), (std::map<std::string, std::string>{{"op-1", "IN_FLIGHT"}}));
    EXPECT_TRUE(store->hasList("workspace-1", "list-1"));
    EXPECT_TRUE(store->confirmedDeletions().empty());
}

}  // namespace quorla::local_db::testing
