/*
 * Exercises creating, moving, renaming, counting and deleting lists against a fake repository, a
 * counting identifier generator and a fake task reader. The actions check their input, read tasks
 * where the rules need them, draw an identifier and commit a mutation; a failure at any step
 * returns an error and commits nothing. One draw serves both as the operation identifier and as
 * part of the new order keys, so the draw counts show at which step a refusal happened. The fake
 * reader also records calls and can hold back one list's read, which makes concurrent reading and
 * cancellation visible.
 */
#include "AppLogic/Actions/ListActions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/Actions/ListActionLogic.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_logic {
namespace {

using domain::List;
using domain::Task;
using local_db::LocalRepositoryReadError;
using runtime::runToCompletion;

List list(const std::string& id, const std::string& orderKey,
          const std::string& workspace = "w-1") {
    return List{.id = domain::ListId{id},
                .name = domain::ListName{"List " + id},
                .orderKey = domain::OrderKey{orderKey},
                .workspaceId = domain::WorkspaceId{workspace}};
}

// Starts from the shared minimal task and replaces only the list, identifier and order key, so its
// workspace must match the "w-1" used here for the accepted cases to pass.
Task taskIn(const std::string& listId, const std::string& id, const std::string& orderKey) {
    Task task = domain::testing::minimalTask();
    task.listId = domain::ListId{listId};
    task.id = domain::TaskId{id};
    task.orderKey = domain::OrderKey{orderKey};
    return task;
}

// All tasks share one order key, so only their identifiers, such as "l-1-t0" and "l-1-t1", tell
// them apart in the ordering. A count of zero gives an empty list.
std::vector<Task> tasksIn(const std::string& listId, int count) {
    std::vector<Task> tasks;
    for (int index = 0; index < count; ++index) {
        tasks.push_back(taskIn(listId, listId + "-t" + std::to_string(index), "O~a"));
    }
    return tasks;
}

domain::Workspace workspace() {
    domain::Workspace result;
    result.id = domain::WorkspaceId{"w-1"};
    return result;
}

// Answers each list's tasks from `results`; a read of `blockedListId` waits until cancelled.
struct FakeTaskReads {
    // Every list that is read needs an entry, even a blocked one: the lookup uses at(), which
    // throws for a missing key.
    std::map<std::string, ListTasksReadResult> results;
    std::vector<std::string> calls;
    std::optional<std::string> blockedListId;
    runtime::FakeClock clock;
    bool blockedReadCancelled = false;
};

// The parameters are taken by value because a coroutine can outlive the call that made it;
// references to the caller's arguments could dangle after the first suspension. The shared pointer
// likewise keeps the fake alive while a read is waiting.
QCoro::Task<ListTasksReadResult> readFromFake(std::shared_ptr<FakeTaskReads> reads,
                                              domain::ListId listId,
                                              runtime::CancellationToken token) {
    // Recorded before any waiting, so a read that is blocked and later cancelled still counts as
    // started.
    reads->calls.push_back(listId.value);
    if (reads->blockedListId == listId.value) {
        try {
            // The huge duration means that the test depends on cancellation to end this wait and
            // not on time passing.
            co_await reads->clock.sleep(1e12, token);
        } catch (const runtime::CancellationError&) {
            // The exception is swallowed on purpose: after noting the cancellation the read goes
            // on to return its prepared result, so a test can see which of two failures the action
            // reports.
            reads->blockedReadCancelled = true;
        }
    }
    co_return reads->results.at(listId.value);
}

class ListActionsTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeMutationRepository> repository =
        std::make_shared<testing::FakeMutationRepository>();
    std::shared_ptr<testing::CountingUUIDGenerator> generator =
        std::make_shared<testing::CountingUUIDGenerator>("op");
    std::shared_ptr<FakeTaskReads> reads = std::make_shared<FakeTaskReads>();
    // The lambda captures its own copy of the reads pointer. Tests must therefore fill the
    // existing fake; assigning a new one to the fixture member would not reach the action. The
    // workspace argument is ignored by the fake.
    ListActions actions{.repository = repository,
                        .generator = generator,
                        .readTasks = [reads = reads](domain::ListId listId, domain::WorkspaceId,
                                                     runtime::CancellationToken token) {
                            return readFromFake(reads, std::move(listId), std::move(token));
                        }};

    // Uses at(), so asking for a commit that never happened throws and fails the test instead of
    // reading past the end.
    [[nodiscard]] const sync::ListMutation& committedListMutation(std::size_t index = 0) const {
        return repository->listMutations.at(index).outboxEntry.mutation;
    }
};

TEST(ListActionLogicTest, OrdersTasksByKeyThenIdentifier) {
    EXPECT_TRUE(ListActionLogic::precedes(taskIn("l", "b", "P"), taskIn("l", "a", "V")));
    EXPECT_TRUE(ListActionLogic::precedes(taskIn("l", "a", "P"), taskIn("l", "b", "P")));
    // "P" is a prefix of "Pa" and so sorts first, although the identifiers z and a would say the
    // opposite: the identifier counts only when the keys are equal.
    EXPECT_TRUE(ListActionLogic::precedes(taskIn("l", "z", "P"), taskIn("l", "a", "Pa")));
    // A task does not precede itself. Sorting algorithms need this strictness from a comparison.
    EXPECT_FALSE(ListActionLogic::precedes(taskIn("l", "a", "P"), taskIn("l", "a", "P")));
}

TEST_F(ListActionsTest, CreateAndMoveUseTheDrawAsSuffixAndIdentifier) {
    // The two line breaks inside the name become a single space, giving "Groceries weekly".
    const auto created = runToCompletion(actions.create({.id = domain::ListId{"l-new"},
                                                         .name = "Groceries\n\nweekly",
                                                         .workspaceId = domain::WorkspaceId{"w-1"},
                                                         .nextList = std::nullopt,
                                                         .previousList = list("l-1", "P")}));
    // The arguments after the list are the previous and the next neighbour, so this puts l-2 in
    // front of l-1.
    const auto moved =
        runToCompletion(actions.move(list("l-2", "X"), std::nullopt, list("l-1", "P")));

    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->name.value, "Groceries weekly");
    // The same first draw, "op1", ends the order key and identifies the operation; a separate draw
    // for each would make one of them "op2" and the move's draw "op3".
    EXPECT_TRUE(created->orderKey.value.ends_with("~op1"));
    EXPECT_EQ(committedListMutation(0).localOperationId.value, "op1");
    const auto& create = std::get<sync::CreateListCommand>(committedListMutation(0).command.value);
    // The command names the neighbours as well as the provisional key, and a missing neighbour
    // stays empty.
    EXPECT_EQ(create.previousListId, domain::ListId{"l-1"});
    EXPECT_EQ(create.nextListId, std::nullopt);
    EXPECT_EQ(create.provisionalOrderKey, created->orderKey);
    ASSERT_TRUE(moved.has_value());
    EXPECT_TRUE(moved->orderKey.value.ends_with("~op2"));
    EXPECT_EQ(committedListMutation(1).localOperationId.value, "op2");
    EXPECT_EQ(std::get<sync::MoveListCommand>(committedListMutation(1).command.value).nextListId,
              domain::ListId{"l-1"});
    EXPECT_EQ(repository->listMutations.at(1).nextList, *moved);
}

TEST_F(ListActionsTest, NeighbourChecksRefuseBeforeAnyDraw) {
    const List moving = list("l-1", "P");
    struct Case {
        const char* name;
        std::optional<List> previous;
        std::optional<List> next;
        std::string code;
        int draws;
    };
    // The first two rows stop before the generator is touched. Reversed bounds, with the previous
    // key V after the next key A, surface only once the identifier has been drawn, hence one draw.
    // A list given as its own neighbour reports the same code as a foreign workspace.
    const std::vector<Case> cases{
        {"other workspace", list("l-2", "A", "w-2"), std::nullopt, "LIST_ACTION_WORKSPACE_MISMATCH",
         0},
        {"itself as next", std::nullopt, moving, "LIST_ACTION_WORKSPACE_MISMATCH", 0},
        {"bounds out of order", list("l-2", "V"), list("l-3", "A"), "INVALID_ORDER_KEY_BOUNDARIES",
         1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new generator per row keeps the count separate; it must be assigned to the action too,
        // which holds its own pointer.
        generator = std::make_shared<testing::CountingUUIDGenerator>("op");
        actions.generator = generator;

        const auto moved = runToCompletion(actions.move(moving, row.previous, row.next));

        ASSERT_FALSE(moved.has_value());
        EXPECT_EQ(moved.error().code(), row.code);
        EXPECT_EQ(generator->draws(), row.draws);
    }
    // Creation applies the workspace check to its neighbours as well: the new list is in w-1 and
    // the previous one in w-2.
    const auto created = runToCompletion(actions.create({.id = domain::ListId{"l-new"},
                                                         .name = "x",
                                                         .workspaceId = domain::WorkspaceId{"w-1"},
                                                         .nextList = std::nullopt,
                                                         .previousList = list("l-9", "A", "w-2")}));
    ASSERT_FALSE(created.has_value());
    EXPECT_EQ(created.error().code(), "LIST_ACTION_WORKSPACE_MISMATCH");
    EXPECT_EQ(repository->commitCount(), 0U);
}

TEST_F(ListActionsTest, RenameValidatesTheSingleLineName) {
    const List current = list("l-1", "P");
    struct Case {
        const char* name;
        std::string newName;
        std::optional<std::string> stored;
        std::string code;
    };
    // Renaming to the current name is still a valid rename and is committed. Line breaks alone
    // shrink to one space, which passes as a name, while an empty string does not.
    const std::vector<Case> cases{
        {"same name", "List l-1", "List l-1", ""},
        {"only line breaks", "\n\r\n", " ", ""},
        {"empty", "", std::nullopt, "LIST_NAME_REQUIRED"},
        {"201 scalars", std::string(201, 'x'), std::nullopt, "LIST_NAME_TOO_LONG"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto renamed = runToCompletion(actions.rename(current, row.newName));

        // A row with a stored name expects success; its code is then empty and is not looked at.
        if (row.stored) {
            ASSERT_TRUE(renamed.has_value());
            EXPECT_EQ(renamed->name.value, *row.stored);
            EXPECT_EQ(renamed->orderKey, current.orderKey);
            EXPECT_EQ(repository->listMutations.back().outboxEntry.mutation.command.kind(),
                      sync::ListMutationCommandKind::renameList);
        } else {
            ASSERT_FALSE(renamed.has_value());
            EXPECT_EQ(renamed.error().code(), row.code);
        }
    }
    // One generator serves all four rows: the two accepted names draw once each and the two
    // refused ones not at all.
    EXPECT_EQ(generator->draws(), 2);
}

TEST_F(ListActionsTest, DeleteWithTasksChecksEmptinessAndTheLimit) {
    struct Case {
        const char* name;
        int tasks;
        bool requireEmpty;
        std::string code;
    };
    // With emptiness required, a single task is enough to refuse. Without it, 400 tasks are the
    // most that may go with the list, and 401 exceed the limit.
    const std::vector<Case> cases{
        {"empty list, empty required", 0, true, ""},
        {"one task, empty required", 1, true, "LIST_NOT_EMPTY"},
        {"400 tasks", 400, false, ""},
        {"401 tasks", 401, false, "LIST_TASK_DELETE_LIMIT_EXCEEDED"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The repository is shared by the rows, so old deletions are cleared to let the size
        // checks speak for the current row alone.
        repository->listDeletions.clear();
        reads->results["l-1"] = tasksIn("l-1", row.tasks);

        const auto deleted =
            runToCompletion(actions.deleteWithTasks(list("l-1", "P"), row.requireEmpty));

        EXPECT_EQ(deleted.has_value(), row.code.empty());
        if (row.code.empty()) {
            ASSERT_EQ(repository->listDeletions.size(), 1U);
            // The flag travels inside the command, so whoever applies the queued deletion also
            // learns whether the list had to be empty.
            EXPECT_EQ(repository->listDeletions[0].mutation.command,
                      (sync::ListMutationCommand{
                          sync::ListMutationCommand::DeleteListWithTasks{row.requireEmpty}}));
        } else {
            EXPECT_EQ(deleted.error().code(), row.code);
            EXPECT_TRUE(repository->listDeletions.empty());
        }
    }
    // Two of the four rows succeed. Both refusals come after the task read but before the draw, so
    // they cost no identifier.
    EXPECT_EQ(generator->draws(), 2);
}

TEST_F(ListActionsTest, TaskCountAnswersTheReadOrItsFailure) {
    reads->results["l-1"] = tasksIn("l-1", 0);
    reads->results["l-2"] = std::unexpected(LocalRepositoryReadError::queryFailed);

    const auto empty = runToCompletion(actions.taskCount(list("l-1", "P")));
    const auto failed = runToCompletion(actions.taskCount(list("l-2", "V")));

    // Comparing the result with a plain value is true only if it holds a value; an error would
    // make this fail.
    EXPECT_EQ(empty, 0U);
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), AccountActionError::read(LocalRepositoryReadError::queryFailed));
}

TEST_F(ListActionsTest, DeleteAndMoveRefusesTheSameListOrAnotherWorkspaceWithoutReading) {
    const auto same =
        runToCompletion(actions.deleteAndMove(list("l-1", "P"), list("l-1", "P"), workspace()));
    const auto foreign = runToCompletion(
        actions.deleteAndMove(list("l-1", "P"), list("l-2", "V", "w-2"), workspace()));

    ASSERT_FALSE(same.has_value());
    EXPECT_EQ(same.error().code(), "DESTINATION_LIST_INVALID");
    ASSERT_FALSE(foreign.has_value());
    EXPECT_EQ(foreign.error().code(), "LIST_ACTION_WORKSPACE_MISMATCH");
    // Both refusals depend on the list arguments and the workspace alone, so they must come before
    // any task is read or identifier drawn.
    EXPECT_TRUE(reads->calls.empty());
    EXPECT_EQ(generator->draws(), 0);
}

TEST_F(ListActionsTest, DeleteAndMovePlacesTasksAfterTheDestinationsLastTask) {
    reads->results["l-1"] = std::vector{taskIn("l-1", "a", "P")};
    // The destination's tasks are deliberately out of order. Sorted by key and then identifier
    // they are y (R), x (T), z (T), so the moved task has to go after the key T; taking the last
    // element as read would give y and a key that could be too small.
    reads->results["l-2"] =
        std::vector{taskIn("l-2", "x", "T"), taskIn("l-2", "z", "T"), taskIn("l-2", "y", "R")};

    const auto moved =
        runToCompletion(actions.deleteAndMove(list("l-1", "P"), list("l-2", "V"), workspace()));

    ASSERT_TRUE(moved.has_value());
    ASSERT_EQ(repository->listDeletionsAndMoves.size(), 1U);
    const auto& input = repository->listDeletionsAndMoves[0];
    EXPECT_EQ(input.sourceListId, domain::ListId{"l-1"});
    EXPECT_EQ(input.destinationListId, domain::ListId{"l-2"});
    const auto& command =
        std::get<sync::DeleteListAndMoveTasksCommand>(input.outboxEntry.mutation.command.value);
    ASSERT_EQ(command.provisionalTaskOrders.size(), 1U);
    EXPECT_EQ(command.provisionalTaskOrders[0].taskId, domain::TaskId{"a"});
    // Keys are compared by UTF-16 code units, the ordering rule of the domain, and not by the byte
    // order of the strings.
    EXPECT_TRUE(
        domain::utf16CodeUnitsPrecede("T", command.provisionalTaskOrders[0].orderKey.value));
    // The moved task's key contains the same draw that identifies the operation.
    EXPECT_NE(command.provisionalTaskOrders[0].orderKey.value.find("op1"), std::string::npos);
    EXPECT_EQ(input.outboxEntry.mutation.localOperationId.value, "op1");
}

TEST_F(ListActionsTest, DeleteAndMoveChecksTheReadTasksAndTheMoveLimit) {
    struct Case {
        const char* name;
        std::vector<Task> sourceTasks;
        std::string code;
        int draws;
    };
    // A task that does not belong to the source list is refused before the draw. The move limit is
    // checked after it, so 401 tasks cost one identifier, unlike the refusal in deleteWithTasks.
    const std::vector<Case> cases{
        {"task of another list", std::vector{taskIn("l-9", "a", "P")},
         "LIST_ACTION_WORKSPACE_MISMATCH", 0},
        {"400 tasks", tasksIn("l-1", 400), "", 1},
        {"401 tasks", tasksIn("l-1", 401), "LIST_TASK_MOVE_LIMIT_EXCEEDED", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        generator = std::make_shared<testing::CountingUUIDGenerator>("op");
        actions.generator = generator;
        reads->results["l-1"] = row.sourceTasks;
        // An empty destination has no last task to follow; the 400-task row shows that the move
        // works then too.
        reads->results["l-2"] = std::vector<Task>{};

        const auto moved =
            runToCompletion(actions.deleteAndMove(list("l-1", "P"), list("l-2", "V"), workspace()));

        EXPECT_EQ(moved.has_value(), row.code.empty());
        if (!row.code.empty()) {
            EXPECT_EQ(moved.error().code(), row.code);
        }
        EXPECT_EQ(generator->draws(), row.draws);
    }
    // Only the 400-task row commits, and it does so as one combined deletion and move.
    EXPECT_EQ(repository->listDeletionsAndMoves.size(), 1U);
}

TEST_F(ListActionsTest, AFailedSourceReadCancelsAndAwaitsTheDestinationRead) {
    // Both reads are set to fail with different errors, so the result tells which one the action
    // passed on.
    reads->results["l-1"] = std::unexpected(LocalRepositoryReadError::databaseUnavailable);
    reads->results["l-2"] = std::unexpected(LocalRepositoryReadError::queryFailed);
    reads->blockedListId = "l-2";

    const auto moved =
        runToCompletion(actions.deleteAndMove(list("l-1", "P"), list("l-2", "V"), workspace()));

    ASSERT_FALSE(moved.has_value());
    // The source failure wins; the destination's queryFailed, returned after its cancellation,
    // must not replace it.
    EXPECT_EQ(moved.error(),
              AccountActionError::read(LocalRepositoryReadError::databaseUnavailable));
    // Both reads were started, source first, although the source read fails.
    EXPECT_EQ(reads->calls, (std::vector<std::string>{"l-1", "l-2"}));
    // The flag is set inside the waiting read's handler, so it can be true here only if that read
    // was cancelled and had resumed before the action finished.
    EXPECT_TRUE(reads->blockedReadCancelled);
    EXPECT_EQ(repository->commitCount(), 0U);
}

}  // namespace
}  // namespace quorla::app_logic
