/*
 * Checks the inputs handed to optimistic commits, the outbox position and the prepared batch. One
 * template writes an input to JSON, compares its keys in order and reads the text back. Separate
 * tests show that reading refuses an entry that is not queued or an input with a key missing. The
 * rest concerns equality: a change of workspace, sequence, length, entry count or superseded order
 * must make two values differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Repository/CommitOptimisticInputs.h"
#include "LocalDBModel/Repository/LocalOutboxPosition.h"
#include "LocalDBModel/Repository/PreparedTaskMutationBatch.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db {
namespace {

using domain::ListId;
using domain::WorkspaceId;
using nlohmann::ordered_json;
using sync::LocalOperationId;

// Serves as the queued entry wherever a test needs a task mutation. The batch test also takes its
// mutation out to build an in-flight entry.
sync::QueuedTaskOutboxEntry deleteTaskEntry() {
    return {sync::testing::taskMutation("op-1", "t-1", {sync::DeleteTaskCommand{}}, "w-1")};
}

sync::QueuedListOutboxEntry renameEntry() {
    return {sync::ListMutation{.command = {sync::RenameListCommand{domain::ListName{"Home"}}},
                               .listId = ListId{"l-1"},
                               .localOperationId = LocalOperationId{"op-2"},
                               .workspaceId = WorkspaceId{"w-1"}}};
}

// The list and the rename command agree on list id, workspace and the name "Home", so the input is
// consistent before a test damages one part of it.
CommitOptimisticListMutationInput listInput() {
    return {.nextList = domain::List{.id = ListId{"l-1"},
                                     .name = domain::ListName{"Home"},
                                     .orderKey = domain::OrderKey{"a"},
                                     .workspaceId = WorkspaceId{"w-1"}},
            .outboxEntry = renameEntry()};
}

// Written, read back and written again, the input keeps its value and its text.
template <class Input>
void expectRoundTrip(const Input& input, const char* firstKeys) {
    // The conversion to ordered_json keeps the writing order, so the joined text, such as
    // "nextTask,outboxEntry", fixes both the set of top-level keys and their order. An extra key
    // fails as well, since the whole text is compared.
    const ordered_json written = input;
    std::string keys;
    for (const auto& item : written.items()) {
        keys += (keys.empty() ? "" : ",") + item.key();
    }

    EXPECT_EQ(keys, firstKeys);
    EXPECT_EQ(ordered_json::parse(written.dump()).get<Input>(), input) << written.dump();
}

TEST(CommitOptimisticInputsTest, WriteTheirFieldsInOrderAndReadThemBack) {
    expectRoundTrip(CommitOptimisticTaskMutationInput{.nextTask = domain::testing::fullTask(),
                                                      .outboxEntry = deleteTaskEntry()},
                    "nextTask,outboxEntry");
    expectRoundTrip(CommitOptimisticTaskDeletionInput{.outboxEntry = deleteTaskEntry(),
                                                      .taskId = domain::TaskId{"t-1"},
                                                      .workspaceId = WorkspaceId{"w-1"}},
                    "outboxEntry,taskId,workspaceId");
    // The comments belong to task-1 while the entry deletes t-1. The round trip still succeeds,
    // because coding does not compare the two parts.
    expectRoundTrip(
        CommitOptimisticCommentMutationInput{
            .nextComments = {.comments = {sync::testing::sampleComment()},
                             .taskId = domain::TaskId{"task-1"},
                             .workspaceId = WorkspaceId{"workspace-1"}},
            .outboxEntry = deleteTaskEntry()},
        "nextComments,outboxEntry");
    expectRoundTrip(listInput(), "nextList,outboxEntry");
    expectRoundTrip(CommitOptimisticListDeletionAndTaskMoveInput{.destinationListId = ListId{"l-2"},
                                                                 .outboxEntry = renameEntry(),
                                                                 .sourceListId = ListId{"l-1"},
                                                                 .workspaceId = WorkspaceId{"w-1"}},
                    "destinationListId,outboxEntry,sourceListId,workspaceId");
    // The sequence is a large integer that must come back exactly; a reading that rounded it would
    // break the equality.
    expectRoundTrip(LocalOutboxPosition{.localOperationId = LocalOperationId{"op-1"},
                                        .workspaceId = WorkspaceId{"w-1"},
                                        .sequence = 9007199254740991},
                    "localOperationId,workspaceId,sequence");
}

TEST(CommitOptimisticInputsTest, ReadingRequiresEveryKeyAndAQueuedEntry) {
    ordered_json inFlight = listInput();
    // Changes one string deep inside an otherwise valid input, so the state is the sole reason for
    // the refusal.
    inFlight["outboxEntry"]["state"] = "IN_FLIGHT";
    ordered_json withoutList = listInput();
    withoutList.erase("nextList");

    try {
        (void)inFlight.get<CommitOptimisticListMutationInput>();
        ADD_FAILURE() << "an in-flight entry was read";
    } catch (const nlohmann::json::other_error& error) {
        EXPECT_TRUE(std::string(error.what()).ends_with("Outbox state mismatch")) << error.what();
    }
    // A missing key raises out_of_range, a different type from the state mismatch above, so the
    // two faults can be told apart.
    EXPECT_THROW((void)withoutList.get<CommitOptimisticListMutationInput>(),
                 nlohmann::json::out_of_range);
}

TEST(CommitOptimisticInputsTest, DifferInAnyField) {
    const CommitOptimisticTaskDeletionInput deletion{.outboxEntry = deleteTaskEntry(),
                                                     .taskId = domain::TaskId{"t-1"},
                                                     .workspaceId = WorkspaceId{"w-1"}};
    CommitOptimisticTaskDeletionInput otherWorkspace = deletion;
    otherWorkspace.workspaceId = WorkspaceId{"w-2"};

    EXPECT_NE(deletion, otherWorkspace);
    // The values are given by position: operation id, workspace, sequence. The two positions
    // differ just in the sequence, 1 against 2.
    EXPECT_NE((LocalOutboxPosition{LocalOperationId{"op-1"}, WorkspaceId{"w-1"}, 1}),
              (LocalOutboxPosition{LocalOperationId{"op-1"}, WorkspaceId{"w-1"}, 2}));
}

TEST(PreparedTaskMutationBatchTest, EqualOnlyWithTheSameLengthEntriesAndSupersededOrder) {
    // The in-flight entry is made from the mutation of the queued one, so both stand for the same
    // operation.
    const sync::InFlightTaskOutboxEntry entry{deleteTaskEntry().mutation};
    const std::vector<LocalOperationId> superseded = {LocalOperationId{"a"}, LocalOperationId{"b"}};
    const PreparedTaskMutationBatch batch(120, {entry}, superseded);

    EXPECT_EQ(batch.encodedByteLength(), 120);
    EXPECT_EQ(batch.entries(), std::vector{entry});
    EXPECT_EQ(batch, PreparedTaskMutationBatch(120, {entry}, superseded));
    // The length is kept as given and not worked out from the entries: 120 and 121 with the same
    // entry make different batches.
    EXPECT_NE(batch, PreparedTaskMutationBatch(121, {entry}, superseded));
    // A repeated entry counts, so one copy and two copies are not equal.
    EXPECT_NE(batch, PreparedTaskMutationBatch(120, {entry, entry}, superseded));
    // The same two ids in reverse order, b then a, make a different batch; the superseded ids are
    // compared as a sequence, not a set.
    EXPECT_NE(batch, PreparedTaskMutationBatch(120, {entry}, {superseded[1], superseded[0]}));
}

}  // namespace
}  // namespace quorla::local_db
