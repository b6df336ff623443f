/*
 * Checks how takeListOutboxBatch cuts a batch from the front of the outbox queue. A deletion of a
 * list with its tasks ends the batch before it and then travels alone, while other commands may
 * share a batch. The caller passes a function that measures a candidate batch in bytes; the tests
 * use it both to set the size and to record what was measured. Operation ids act as labels by
 * which the taken entries are compared.
 */
#include "SyncContract/List/ListBatchLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Domain/testing/DomainTestSupport.h"

namespace quorla::sync {
namespace {

using domain::testing::codeOf;

// The operation name also forms the list id, so "rename" acts on "list-rename" and entries with
// different names concern different lists. The command is taken by value, which lets the shared
// constants below be reused although it is moved from here.
QueuedListOutboxEntry listBatchTestEntry(const std::string& operation,
                                         ListMutationCommand command) {
    return ListOutboxLogic::createListOutboxEntry(
        ListMutation{.command = std::move(command),
                     .listId = domain::ListId{"list-" + operation},
                     .localOperationId = LocalOperationId{operation},
                     .workspaceId = domain::WorkspaceId{"ws"}});
}

const ListMutationCommand kListBatchTestCreate{
    CreateListCommand{.name = domain::ListName{"New"},
                      .nextListId = std::nullopt,
                      .previousListId = std::nullopt,
                      .provisionalOrderKey = domain::OrderKey{"O~a"}}};
const ListMutationCommand kListBatchTestRename{RenameListCommand{domain::ListName{"Renamed"}}};
const ListMutationCommand kListBatchTestMove{
    MoveListCommand{std::nullopt, domain::ListId{"p"}, domain::OrderKey{"C~a"}}};
// Also deletes a list, but moves its tasks elsewhere. It shows that the rule for travelling alone
// depends on the kind of command and not on a list being deleted.
const ListMutationCommand kListBatchTestDeleteAndMove{
    DeleteListAndMoveTasksCommand{domain::ListId{"dest"}, {}}};

ListMutationCommand listBatchTestDeleteWithTasks(bool requireEmpty) {
    return ListMutationCommand{ListMutationCommand::DeleteListWithTasks{requireEmpty}};
}

// The operation ids of `entries`, in order.
std::vector<std::string> listBatchTestOperations(
    const std::vector<QueuedListOutboxEntry>& entries) {
    std::vector<std::string> operations;
    for (const QueuedListOutboxEntry& entry : entries) {
        operations.push_back(entry.mutation.localOperationId.value);
    }
    return operations;
}

TEST(ListBatchLogicTest, ADeletionWithTasksIsPushedAloneAfterWhatCameBeforeIt) {
    struct Case {
        const char* name;
        std::vector<QueuedListOutboxEntry> queue;
        std::vector<std::string> taken;
    };
    // The first three rows follow one queue of rename, delete and create as it is emptied: the
    // batches are the rename, then the deletion, then the create. The row with requireEmpty set to
    // true shows that the flag makes no difference here.
    const std::vector<Case> cases = {
        {"entries before the deletion go first",
         {listBatchTestEntry("rename", kListBatchTestRename),
          listBatchTestEntry("delete", listBatchTestDeleteWithTasks(false)),
          listBatchTestEntry("create", kListBatchTestCreate)},
         {"rename"}},
        {"then the deletion alone",
         {listBatchTestEntry("delete", listBatchTestDeleteWithTasks(false)),
          listBatchTestEntry("create", kListBatchTestCreate)},
         {"delete"}},
        {"then what came after it",
         {listBatchTestEntry("create", kListBatchTestCreate)},
         {"create"}},
        {"a deletion of an empty list goes alone too",
         {listBatchTestEntry("delete", listBatchTestDeleteWithTasks(true)),
          listBatchTestEntry("rename", kListBatchTestRename)},
         {"delete"}},
        {"three before the deletion",
         {listBatchTestEntry("create", kListBatchTestCreate),
          listBatchTestEntry("move", kListBatchTestMove),
          listBatchTestEntry("rename", kListBatchTestRename),
          listBatchTestEntry("delete", listBatchTestDeleteWithTasks(true))},
         {"create", "move", "rename"}},
        {"other commands have no such rule",
         {listBatchTestEntry("move-tasks", kListBatchTestDeleteAndMove),
          listBatchTestEntry("create", kListBatchTestCreate),
          listBatchTestEntry("move-tasks-2", kListBatchTestDeleteAndMove)},
         {"move-tasks", "create", "move-tasks-2"}},
        {"an empty queue", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::vector<std::string>> candidates;
        // Reports 100 bytes for whatever it is given, so size does not cut a batch in these rows
        // and the deletion rule alone decides. Recording the candidates shows how often the size
        // was asked for.
        const auto measure = [&candidates](const std::vector<QueuedListOutboxEntry>& candidate) {
            candidates.push_back(listBatchTestOperations(candidate));
            return std::int64_t{100};
        };

        const auto batch = ListBatchLogic::takeListOutboxBatch(row.queue, measure);

        ASSERT_TRUE(batch.has_value()) << batch.error().code;
        EXPECT_EQ(listBatchTestOperations(batch->entries), row.taken);
        // One measurement per entry taken. The deletion that ends a batch is not measured: three
        // entries before it give three candidates, not four. An empty queue measures nothing and
        // reports a length of 0.
        EXPECT_EQ(candidates.size(), row.taken.size());
        EXPECT_EQ(batch->encodedByteLength, row.taken.empty() ? 0 : 100);
    }
}

// Travelling alone does not exempt a deletion from the size limit. The measure gives 524289 bytes
// even for the single entry, and the outcome must be an error, not an empty batch or an oversized
// one.
TEST(ListBatchLogicTest, KeepsThePushLimitsForADeletionAlone) {
    const std::vector<QueuedListOutboxEntry> queue = {
        listBatchTestEntry("delete", listBatchTestDeleteWithTasks(false)),
        listBatchTestEntry("rename", kListBatchTestRename)};

    const auto batch = ListBatchLogic::takeListOutboxBatch(
        queue, [](const std::vector<QueuedListOutboxEntry>&) { return std::int64_t{524289}; });

    EXPECT_EQ(codeOf(batch), "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT");
}

}  // namespace
}  // namespace quorla::sync
