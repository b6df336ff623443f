/*
 * Checks the functions that lay pending list mutations over known data: over a list, over a task
 * in a list, and over a list's place in the order. Lists and tasks take the entries in the order
 * given, whereas places go by sequence number and start from the newer of two known places.
 * Entries for another workspace or another list must leave the result alone. Tables compare
 * complete values, so a field that changes by mistake is noticed too.
 */
#include "SyncContract/List/ListMutationProjection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"

namespace quorla::sync {
namespace {

using domain::List;
using domain::ListId;
using domain::ListName;
using domain::OrderKey;
using domain::Task;
using domain::TaskId;
using domain::WorkspaceId;
using Entry = PendingOutboxEntry<ListMutation>;
using namespace ListMutationLogic;

// Pending entries alternate between queued and in flight: the state must never matter.
Entry projectionEntry(ListMutationCommand command, const char* listId = "l-1",
                      const char* workspaceId = "w-1") {
    // The counter is shared by the whole file, so an entry's status depends on how many were built
    // before it. The first is in flight, the second queued. A test that needs a certain status
    // must not use this helper.
    static int count = 0;
    ++count;
    return Entry{ListMutation{.command = std::move(command),
                              .listId = ListId{listId},
                              .localOperationId = LocalOperationId{"op"},
                              .workspaceId = WorkspaceId{workspaceId}},
                 count % 2 == 0 ? OutboxStatus::queued : OutboxStatus::inFlight};
}

// No neighbours are given, so the provisional key is the one place information the projection can
// use, and it turns up as the order key of the expected list.
ListMutationCommand createCommand(const char* name, const char* key) {
    return {CreateListCommand{.name = ListName{name},
                              .nextListId = std::nullopt,
                              .previousListId = std::nullopt,
                              .provisionalOrderKey = OrderKey{key}}};
}

ListMutationCommand renameCommand(const char* name) {
    return {RenameListCommand{ListName{name}}};
}

ListMutationCommand moveCommand(const char* key) {
    return {MoveListCommand{std::nullopt, std::nullopt, OrderKey{key}}};
}

ListMutationCommand deleteWithTasks(bool requireEmpty) {
    return {ListMutationCommand::DeleteListWithTasks{requireEmpty}};
}

// An order pairs the new key with the task it is for, key first. The list being deleted is not
// named here; it is the listId of the mutation around the command.
ListMutationCommand deleteIntoCommand(const char* destination,
                                      std::vector<ProvisionalTaskOrder> orders) {
    return {DeleteListAndMoveTasksCommand{ListId{destination}, std::move(orders)}};
}

// Uses the same ids as kTarget and the defaults of projectionEntry, so an entry built without ids
// concerns this list.
List serverList(const char* name = "Server", const char* key = "S") {
    return List{.id = ListId{"l-1"},
                .name = ListName{name},
                .orderKey = OrderKey{key},
                .workspaceId = WorkspaceId{"w-1"}};
}

const ListMutationTarget kTarget{.listId = ListId{"l-1"}, .workspaceId = WorkspaceId{"w-1"}};

TEST(ListMutationProjectionTest, PendingMutationsOfTheTargetShapeTheListInOrder) {
    struct Case {
        const char* name;
        std::optional<List> list;
        std::vector<Entry> entries;
        std::optional<List> expected;
    };
    // Names lose their line breaks on the way: "Two\nlines" becomes "Two lines", and "\r\n" gives
    // one space, not two. A deletion leaves no list, so a later rename has nothing to act on, but
    // a later create brings the list back. The deletion between the two creates requires an empty
    // list and is still projected as done.
    const std::vector<Case> cases = {
        {"no entries keep a list", serverList(), {}, serverList()},
        {"no entries keep none", std::nullopt, {}, std::nullopt},
        {"rename of no list", std::nullopt, {projectionEntry(renameCommand("X"))}, std::nullopt},
        {"create replaces whole and joins lines",
         serverList(),
         {projectionEntry(createCommand("Two\nlines", "C"))},
         serverList("Two lines", "C")},
        {"rename and move keep the rest",
         serverList(),
         {projectionEntry(renameCommand("A\r\nB")), projectionEntry(moveCommand("M"))},
         serverList("A B", "M")},
        {"create, delete, create",
         std::nullopt,
         {projectionEntry(createCommand("First", "F")), projectionEntry(deleteWithTasks(true)),
          projectionEntry(createCommand("Second", "G"))},
         serverList("Second", "G")},
        {"rename after delete",
         serverList(),
         {projectionEntry(deleteIntoCommand("l-2", {})), projectionEntry(renameCommand("X"))},
         std::nullopt},
        {"delete with tasks",
         serverList(),
         {projectionEntry(deleteWithTasks(false))},
         std::nullopt},
        {"other workspace, same list id",
         serverList(),
         {projectionEntry(deleteWithTasks(false), "l-1", "w-2"),
          projectionEntry(renameCommand("X"), "l-1", "w-2")},
         serverList()},
        {"other list", serverList(), {projectionEntry(moveCommand("M"), "l-2")}, serverList()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(applyPendingListMutationsToList(testCase.list, kTarget, testCase.entries),
                  testCase.expected);
    }
}

// Tells apart the three ways a list can go. A deletion that requires an empty list removes the
// list in the test above, yet here it must not count as deleting a task, and neither must one that
// moves the tasks away.
TEST(ListMutationProjectionTest, OnlyADeletionWithTasksOfTheTasksListDeletesIt) {
    const Task task = domain::testing::minimalTask();  // list "l-1" of workspace "w-1"
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool deletes;
    };
    const std::vector<Case> cases = {
        {"no entries", {}, false},
        {"with tasks", {projectionEntry(deleteWithTasks(false))}, true},
        {"require empty", {projectionEntry(deleteWithTasks(true))}, false},
        {"moving its tasks", {projectionEntry(deleteIntoCommand("l-2", {}))}, false},
        {"other workspace", {projectionEntry(deleteWithTasks(false), "l-1", "w-2")}, false},
        {"other list", {projectionEntry(deleteWithTasks(false), "l-2")}, false},
        {"after others",
         {projectionEntry(renameCommand("X")), projectionEntry(deleteWithTasks(false))},
         true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(deletesTask(task, testCase.entries), testCase.deletes);
    }
}

TEST(ListMutationProjectionTest, TasksFollowTheOrdersThatNameThemAndMovesChain) {
    const Task task = domain::testing::minimalTask();  // "t-1" in "l-1" of "w-1"
    // Copies the task and changes two fields, so the comparison also proves that the rest of the
    // task stays as it was.
    const auto movedTo = [&task](const char* list, const char* key) {
        Task moved = task;
        moved.listId = ListId{list};
        moved.orderKey = OrderKey{key};
        return moved;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        Task expected;
    };
    // With two orders for "t-1", the first one, "b1", counts. A task that is not named stays in
    // "l-1" although that list is being deleted. Chaining depends on order: after the move to
    // "l-2", the deletion of "l-2" carries the task on to "l-3". In reverse, the deletion of "l-2"
    // comes while the task is still in "l-1" and passes it by.
    const std::vector<Case> cases = {
        {"no entries", {}, task},
        {"named",
         {projectionEntry(deleteIntoCommand("l-2", {{OrderKey{"x"}, TaskId{"other"}},
                                                    {OrderKey{"b1"}, TaskId{"t-1"}},
                                                    {OrderKey{"b2"}, TaskId{"t-1"}}}))},
         movedTo("l-2", "b1")},
        {"not named",
         {projectionEntry(deleteIntoCommand("l-2", {{OrderKey{"x"}, TaskId{"o"}}}))},
         task},
        {"chained through the new list",
         {projectionEntry(deleteIntoCommand("l-2", {{OrderKey{"b"}, TaskId{"t-1"}}})),
          projectionEntry(deleteIntoCommand("l-3", {{OrderKey{"c"}, TaskId{"t-1"}}}), "l-2")},
         movedTo("l-3", "c")},
        {"later list first does not chain",
         {projectionEntry(deleteIntoCommand("l-3", {{OrderKey{"c"}, TaskId{"t-1"}}}), "l-2"),
          projectionEntry(deleteIntoCommand("l-2", {{OrderKey{"b"}, TaskId{"t-1"}}}))},
         movedTo("l-2", "b")},
        {"other workspace",
         {projectionEntry(deleteIntoCommand("l-2", {{OrderKey{"b"}, TaskId{"t-1"}}}), "l-1",
                          "w-2")},
         task},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(applyPendingListMutationsToTask(task, testCase.entries), testCase.expected);
    }
}

// The sequence is given separately from the position in the vector, so a row can list moves in a
// different order than they were made.
SequencedListOutboxEntry sequencedMove(std::int64_t sequence, const char* key,
                                       const char* listId = "l-1") {
    return SequencedListOutboxEntry{.sequence = sequence,
                                    .entry = projectionEntry(moveCommand(key), listId)};
}

TEST(ListMutationProjectionTest, AcknowledgedMovesStartFromTheNewerPlaceAndAddYoungerMoves) {
    // The fixed point for the rows: revision 5 is compared with that of the raw place, and
    // sequence 10 separates moves already included from younger ones.
    const ConfirmedListPlacement confirmed{
        .orderKey = OrderKey{"C"}, .placementRevision = 5, .mutationSequence = 10};
    struct Case {
        const char* name;
        std::optional<ListPlacement> raw;
        std::vector<SequencedListOutboxEntry> entries;
        ListPlacement expected;
    };
    // A raw place wins with revision 6 but not with 5 or 4. Moves count from sequence 11 on; the
    // one at 10 is already part of the confirmed place. A move replaces the key and keeps the
    // revision, so starting from revision 6 the move at 13 gives "Last" with 6. With equal
    // sequences the later entry wins, which a sort must preserve.
    const std::vector<Case> cases = {
        {"equal revision keeps the confirmed",
         ListPlacement{OrderKey{"R"}, 5},
         {},
         {OrderKey{"C"}, 5}},
        {"higher raw revision wins", ListPlacement{OrderKey{"R"}, 6}, {}, {OrderKey{"R"}, 6}},
        {"lower raw revision", ListPlacement{OrderKey{"R"}, 4}, {}, {OrderKey{"C"}, 5}},
        {"no raw place", std::nullopt, {}, {OrderKey{"C"}, 5}},
        {"move at the confirmed sequence is in it",
         std::nullopt,
         {sequencedMove(10, "P")},
         {OrderKey{"C"}, 5}},
        {"highest younger move wins though listed first",
         ListPlacement{OrderKey{"R"}, 6},
         {sequencedMove(13, "Last"), sequencedMove(11, "First"), sequencedMove(12, "Middle")},
         {OrderKey{"Last"}, 6}},
        {"equal sequences keep their order",
         std::nullopt,
         {sequencedMove(11, "A"), sequencedMove(11, "B")},
         {OrderKey{"B"}, 5}},
        {"other list's move and own rename",
         std::nullopt,
         {sequencedMove(11, "P", "l-2"),
          SequencedListOutboxEntry{.sequence = 12, .entry = projectionEntry(renameCommand("X"))},
          SequencedListOutboxEntry{.sequence = 13,
                                   .entry = projectionEntry(moveCommand("W"), "l-1", "w-2")}},
         {OrderKey{"C"}, 5}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(projectListPlacement(WorkspaceId{"w-1"}, ListId{"l-1"}, testCase.raw, confirmed,
                                       testCase.entries),
                  testCase.expected);
        // The list's own key must not survive: even without moves, the key comes from the raw or
        // the confirmed place. The name and ids are kept.
        List expectedList = serverList("Name", "ignored");
        expectedList.orderKey = testCase.expected.orderKey;
        EXPECT_EQ(applyAcknowledgedListMove(serverList("Name", "ignored"), testCase.raw, confirmed,
                                            testCase.entries),
                  expectedList);
    }
    // Neither a confirmed place nor a younger move may create a list where there is none.
    EXPECT_EQ(
        applyAcknowledgedListMove(std::nullopt, std::nullopt, confirmed, {sequencedMove(11, "P")}),
        std::nullopt);
}

}  // namespace
}  // namespace quorla::sync
