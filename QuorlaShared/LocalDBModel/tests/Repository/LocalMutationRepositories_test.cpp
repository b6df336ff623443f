/*
 * Checks that the task, list and comment repositories refuse an unsuitable commit before the
 * driver sees it, and report whatever the driver raises as one transaction error. Helpers fix the
 * committed task, list and workspace, and each test row varies the outbox entry, whose command and
 * target are compared with them. A recording driver then shows whether the commit got through and
 * which requirement it called. Which check comes first differs between operations, so several rows
 * carry two faults at once to fix that order.
 */
#include "LocalDBModel/Repository/LocalMutationRepositories.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/testing/Repository/FakeLocalMutationDriver.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db {
namespace {

using domain::ListId;
using domain::TaskId;
using domain::WorkspaceId;
using sync::LocalOperationId;
using testing::FakeLocalMutationDriver;

// The task and list every commit below changes, unless a row says otherwise.
const TaskId kTask{"t-1"};
const WorkspaceId kWorkspace{"w-1"};
const ListId kList{"l-1"};
const ListId kDestination{"l-2"};
// Must match the operation id written out in taskEntry, because the expected refusals below carry
// this constant.
const LocalOperationId kOperation{"op-1"};

// The defaults name the same task and workspace as kTask and kWorkspace, so an entry matches its
// commit unless a row passes other ids such as "t-9" or "w-9".
sync::QueuedTaskOutboxEntry taskEntry(sync::TaskMutationCommand command,
                                      const std::string& taskId = "t-1",
                                      const std::string& workspaceId = "w-1") {
    return {sync::testing::taskMutation("op-1", taskId, std::move(command), workspaceId)};
}

// As with tasks, the default ids match kList and kWorkspace, and a row passes others to cause a
// mismatch.
sync::QueuedListOutboxEntry listEntry(sync::ListMutationCommand command,
                                      const std::string& listId = "l-1",
                                      const std::string& workspaceId = "w-1") {
    return {sync::ListMutation{.command = std::move(command),
                               .listId = ListId{listId},
                               .localOperationId = kOperation,
                               .workspaceId = WorkspaceId{workspaceId}}};
}

// The destination stands in the command as well as in the commit input. Taking it as a parameter
// lets a row make the two disagree.
sync::ListMutationCommand deleteInto(const ListId& destination) {
    return {sync::DeleteListAndMoveTasksCommand{.destinationListId = destination,
                                                .provisionalTaskOrders = {}}};
}

// Commands shared by many rows. The copies passed to the entry builders are moved from, not these
// constants.
const sync::ListMutationCommand kRename{sync::RenameListCommand{domain::ListName{"Home"}}};
const sync::ListMutationCommand kDeleteWithTasks{sync::ListMutationCommand::DeleteListWithTasks{}};
const sync::TaskMutationCommand kComplete{
    sync::SetTaskStatusCommand{domain::TaskStatus::completed}};
const sync::TaskMutationCommand kDeleteTask{sync::DeleteTaskCommand{}};

// Holds no comments, yet the add, update and delete rows pass with it, so the repository does not
// compare the comment list with the command. The ids are what the target check uses.
domain::TaskComments committedComments() {
    return domain::TaskComments{.comments = {}, .taskId = kTask, .workspaceId = kWorkspace};
}

domain::List committedList() {
    return domain::List{.id = kList,
                        .name = domain::ListName{"Home"},
                        .orderKey = domain::OrderKey{"a"},
                        .workspaceId = kWorkspace};
}

// The three repositories over one recording driver.
struct Repositories {
    LocalTaskMutationRepository tasks;
    LocalListMutationRepository lists;
    LocalCommentMutationRepository comments;

    // All three repositories get the same driver, so its record of calls is complete whichever of
    // them a commit goes through.
    explicit Repositories(const std::shared_ptr<FakeLocalMutationDriver>& driver)
        : tasks{driver}, lists{driver}, comments{driver} {}
};

using Commit = std::function<LocalCommitResult(const Repositories&)>;

// The expected target is fixed at t-1 in w-1 here, which leaves the entry as the one thing a row
// can vary.
LocalCommitResult deleteTask(const Repositories& repositories, sync::QueuedTaskOutboxEntry entry) {
    return repositories.tasks.commitOptimisticTaskDeletion(
        {.outboxEntry = std::move(entry), .taskId = kTask, .workspaceId = kWorkspace});
}

// The expected ids come from the task itself, so the minimal task must have the ids of kTask and
// kWorkspace; otherwise the passing rows would be refused and the mismatch rows would report other
// ids.
LocalCommitResult changeTask(const Repositories& repositories, sync::QueuedTaskOutboxEntry entry) {
    return repositories.tasks.commitOptimisticTaskMutation(
        {.nextTask = domain::testing::minimalTask(), .outboxEntry = std::move(entry)});
}

// The expected target is read from the comments container, since this input has no separate task
// id.
LocalCommitResult changeComments(const Repositories& repositories,
                                 sync::QueuedTaskOutboxEntry entry) {
    return repositories.comments.commitOptimisticCommentMutation(
        {.nextComments = committedComments(), .outboxEntry = std::move(entry)});
}

// Expects a deletion of l-1 that moves its tasks to l-2. The entry must agree on the source list,
// the workspace and the destination, and the destination is judged as part of the command.
LocalCommitResult deleteListInto(const Repositories& repositories,
                                 sync::QueuedListOutboxEntry entry) {
    return repositories.lists.commitOptimisticListDeletionAndTaskMove(
        {.destinationListId = kDestination,
         .outboxEntry = std::move(entry),
         .sourceListId = kList,
         .workspaceId = kWorkspace});
}

// The expected list and workspace come from the committed list. Its name and order key need not
// agree with the command, as the moving row shows.
LocalCommitResult changeList(const Repositories& repositories, sync::QueuedListOutboxEntry entry) {
    return repositories.lists.commitOptimisticListMutation(
        {.nextList = committedList(), .outboxEntry = std::move(entry)});
}

// The actual ids are those in the outbox entry and the expected ones those of the commit input.
// Both pairs are reported even if just one id differs.
LocalRepositoryWriteError taskMismatch(const std::string& actualTask,
                                       const std::string& actualWorkspace) {
    return {TaskMutationTargetMismatch{.actualTaskId = TaskId{actualTask},
                                       .actualWorkspaceId = WorkspaceId{actualWorkspace},
                                       .expectedTaskId = kTask,
                                       .expectedWorkspaceId = kWorkspace,
                                       .localOperationId = kOperation}};
}

LocalRepositoryWriteError listMismatch(const std::string& actualList,
                                       const std::string& actualWorkspace) {
    return {ListMutationTargetMismatch{.actualListId = ListId{actualList},
                                       .actualWorkspaceId = WorkspaceId{actualWorkspace},
                                       .expectedListId = kList,
                                       .expectedWorkspaceId = kWorkspace,
                                       .localOperationId = kOperation}};
}

// A wrong command is reported with the operation id alone, without any target ids, even when the
// target is wrong too.
const LocalRepositoryWriteError kTaskDeletionRequired{TaskDeletionCommandRequired{kOperation}};
const LocalRepositoryWriteError kListCommandRequired{ListMutationCommandRequired{kOperation}};
const LocalRepositoryWriteError kCommentCommandRequired{CommentMutationCommandRequired{kOperation}};

// The commit takes the repositories as an argument instead of capturing them, so the loop can run
// each row against a driver of its own.
struct CheckCase {
    const char* name;
    Commit commit;
    // The refusal, or none when the commit reaches the driver.
    std::optional<LocalRepositoryWriteError> refusal;
    // The driver requirement a passing commit calls.
    const char* requirement = "";
};

TEST(LocalMutationRepositoriesTest, ChecksCommandAndTargetInEachOperationsOrderBeforeTheDriver) {
    const auto comment = sync::testing::sampleComment();
    // A row with two faults shows which check runs first, as a single refusal comes back.
    // Completing t-9 through a task deletion gives the command error, while the same command and
    // task through a comment commit gives the mismatch. Reordering the checks in a repository
    // would change these results.
    const std::vector<CheckCase> cases = {
        {"task deletion: the command is checked before the target",
         [](const auto& r) { return deleteTask(r, taskEntry(kComplete, "t-9", "w-9")); },
         kTaskDeletionRequired},
        {"task deletion: the task is compared before the workspace",
         [](const auto& r) { return deleteTask(r, taskEntry(kDeleteTask, "t-9", "w-9")); },
         taskMismatch("t-9", "w-9")},
        {"task deletion: another workspace",
         [](const auto& r) { return deleteTask(r, taskEntry(kDeleteTask, "t-1", "w-9")); },
         taskMismatch("t-1", "w-9")},
        {"task deletion passes",
         [](const auto& r) { return deleteTask(r, taskEntry(kDeleteTask)); }, std::nullopt,
         "commitOptimisticTaskDeletion"},
        {"task mutation: another workspace of the same task",
         [](const auto& r) { return changeTask(r, taskEntry(kComplete, "t-1", "w-9")); },
         taskMismatch("t-1", "w-9")},
        {"task mutation: any command passes, a deletion too",
         [](const auto& r) { return changeTask(r, taskEntry(kDeleteTask)); }, std::nullopt,
         "commitOptimisticTaskMutation"},
        {"comment: the target is checked before the command",
         [](const auto& r) { return changeComments(r, taskEntry(kComplete, "t-9")); },
         taskMismatch("t-9", "w-1")},
        {"comment: a command that is no comment command",
         [](const auto& r) { return changeComments(r, taskEntry(kComplete)); },
         kCommentCommandRequired},
        {"comment: adding passes",
         [comment](const auto& r) {
             // Adding, updating and deleting are separate command types, so each has its own row;
             // accepting one says nothing about the others.
             return changeComments(r, taskEntry({sync::AddCommentCommand{comment}}));
         },
         std::nullopt, "commitOptimisticCommentMutation"},
        {"comment: updating passes",
         [comment](const auto& r) {
             return changeComments(
                 r, taskEntry({sync::UpdateCommentCommand{comment.id, comment.text}}));
         },
         std::nullopt, "commitOptimisticCommentMutation"},
        {"comment: deleting passes",
         [comment](const auto& r) {
             return changeComments(r, taskEntry({sync::DeleteCommentCommand{comment.id}}));
         },
         std::nullopt, "commitOptimisticCommentMutation"},
        {"list deletion: only deleting with the tasks",
         [](const auto& r) { return r.lists.commitOptimisticListDeletion(listEntry(kRename)); },
         kListCommandRequired},
        {"list deletion: no target check",
         [](const auto& r) {
             // This operation takes the entry alone, so there are no expected ids to compare l-9
             // and w-9 with, and the commit goes through.
             return r.lists.commitOptimisticListDeletion(listEntry(kDeleteWithTasks, "l-9", "w-9"));
         },
         std::nullopt, "commitOptimisticListDeletion"},
        {"delete and move: another command",
         [](const auto& r) { return deleteListInto(r, listEntry(kRename, "l-9")); },
         kListCommandRequired},
        {"delete and move: another destination is a command fault, not a mismatch",
         [](const auto& r) {
             // The entry has both a wrong destination, l-3 instead of l-2, and a wrong source
             // list, l-9. The command error comes back, so the destination is compared before the
             // source list.
             return deleteListInto(r, listEntry(deleteInto(ListId{"l-3"}), "l-9"));
         },
         kListCommandRequired},
        {"delete and move: another source list",
         [](const auto& r) {
             // With the destination now in agreement the command check passes, and the source list
             // l-9 is compared with l-1.
             return deleteListInto(r, listEntry(deleteInto(kDestination), "l-9"));
         },
         listMismatch("l-9", "w-1")},
        {"delete and move: another workspace",
         [](const auto& r) {
             // The source list matches, so the workspace alone causes the refusal. The error still
             // carries the matching list id l-1.
             return deleteListInto(r, listEntry(deleteInto(kDestination), "l-1", "w-9"));
         },
         listMismatch("l-1", "w-9")},
        {"delete and move passes",
         [](const auto& r) { return deleteListInto(r, listEntry(deleteInto(kDestination))); },
         std::nullopt, "commitOptimisticListDeletionAndTaskMove"},
        {"list mutation: a deletion fails before any target comparison",
         [](const auto& r) { return changeList(r, listEntry(kDeleteWithTasks, "l-9")); },
         kListCommandRequired},
        {"list mutation: another list",
         [](const auto& r) { return changeList(r, listEntry(kRename, "l-9", "w-9")); },
         listMismatch("l-9", "w-9")},
        {"list mutation: creating passes",
         [](const auto& r) {
             // Creating a list with neither neighbour given is accepted; the check looks at the
             // kind of command and the target, not at where the list is placed.
             return changeList(r, listEntry({sync::CreateListCommand{
                                      .name = domain::ListName{"Home"},
                                      .nextListId = std::nullopt,
                                      .previousListId = std::nullopt,
                                      .provisionalOrderKey = domain::OrderKey{"a"}}}));
         },
         std::nullopt, "commitOptimisticListMutation"},
        {"list mutation: renaming passes",
         [](const auto& r) { return changeList(r, listEntry(kRename)); }, std::nullopt,
         "commitOptimisticListMutation"},
        {"list mutation: moving passes",
         [](const auto& r) {
             // The command carries order key "b" while the committed list has "a", and the commit
             // still passes. The repository does not compare order keys.
             return changeList(
                 r,
                 listEntry({sync::MoveListCommand{.nextListId = ListId{"l-4"},
                                                  .previousListId = std::nullopt,
                                                  .provisionalOrderKey = domain::OrderKey{"b"}}}));
         },
         std::nullopt, "commitOptimisticListMutation"},
    };
    for (const CheckCase& each : cases) {
        SCOPED_TRACE(each.name);
        // A new driver for each row, so its record holds no calls from earlier rows.
        const auto driver = std::make_shared<FakeLocalMutationDriver>();

        // The repositories are a temporary that is gone after this statement. The driver is held
        // here as well, so its calls can still be read.
        const LocalCommitResult result = each.commit(Repositories(driver));

        if (each.refusal) {
            // A fatal check, because error() has no meaning on a result that succeeded. A failure
            // here ends the whole test, including the rows that remain.
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), *each.refusal);
            EXPECT_TRUE(driver->calls().empty()) << "a refused commit never reaches the driver";
        } else {
            // The message after << is evaluated just when the check fails, so error() is not read
            // from a successful result.
            EXPECT_TRUE(result.has_value()) << result.error().code();
            // Compares the whole record, so a second call or a call to another requirement fails
            // too.
            EXPECT_EQ(driver->calls(), std::vector<std::string>{each.requirement});
        }
    }
}

TEST(LocalMutationRepositoriesTest, ReportsTheCodeOfEachRefusal) {
    const auto driver = std::make_shared<FakeLocalMutationDriver>();
    const Repositories repositories(driver);

    // The entry has both a wrong command and a wrong task. A task deletion reports the command,
    // since it checks that first.
    EXPECT_EQ(deleteTask(repositories, taskEntry(kComplete, "t-9")).error().code(),
              "LOCAL_TASK_DELETION_COMMAND_REQUIRED");
    // The same entry as above gives the mismatch code here, because a comment commit checks the
    // target first.
    EXPECT_EQ(changeComments(repositories, taskEntry(kComplete, "t-9")).error().code(),
              "TASK_MUTATION_TARGET_MISMATCH");
    // With the target corrected, the comment commit gets as far as its command check and reports
    // that instead.
    EXPECT_EQ(changeComments(repositories, taskEntry(kComplete)).error().code(),
              "LOCAL_COMMENT_MUTATION_COMMAND_REQUIRED");
    EXPECT_EQ(changeList(repositories, listEntry(kDeleteWithTasks)).error().code(),
              "LOCAL_LIST_MUTATION_COMMAND_REQUIRED");
    EXPECT_EQ(changeList(repositories, listEntry(kRename, "l-9")).error().code(),
              "LIST_MUTATION_TARGET_MISMATCH");
}

TEST(LocalMutationRepositoriesTest, TurnsWhateverTheDriverRaisesIntoTransactionFailed) {
    // The first row throws the same error type that the repositories return for their own
    // refusals. It must still become a transaction failure, so a mismatch code in a result tells
    // that the repository's own check refused. The integer is not derived from std::exception, so
    // a handler for that type alone would let it escape.
    const std::vector<std::pair<const char*, std::function<void()>>> raises = {
        {"its own target mismatch", [] { throw taskMismatch("t-9", "w-1"); }},
        {"a storage failure", [] { throw std::runtime_error("disk I/O error"); }},
        {"something that is no exception", [] { throw 42; }},
    };
    // These commits must pass the checks of their repository, since a refused one would never
    // reach the driver and nothing would be raised. That is why task deletion uses the delete
    // command and the move uses the matching destination.
    const std::vector<std::pair<const char*, Commit>> commits = {
        {"task deletion", [](const auto& r) { return deleteTask(r, taskEntry(kDeleteTask)); }},
        {"task mutation", [](const auto& r) { return changeTask(r, taskEntry(kComplete)); }},
        {"comment",
         [](const auto& r) {
             return changeComments(r, taskEntry({sync::DeleteCommentCommand{{"c-1"}}}));
         }},
        {"list deletion",
         [](const auto& r) {
             return r.lists.commitOptimisticListDeletion(listEntry(kDeleteWithTasks));
         }},
        {"delete and move",
         [](const auto& r) { return deleteListInto(r, listEntry(deleteInto(kDestination))); }},
        {"list mutation", [](const auto& r) { return changeList(r, listEntry(kRename)); }},
    };
    // Runs every raise against every commit, 3 times 6 or 18 combinations, so a commit path that
    // lacks the conversion is found by name through the trace.
    for (const auto& [raiseName, raise] : raises) {
        for (const auto& [commitName, commit] : commits) {
            SCOPED_TRACE(std::string(commitName) + " when the driver raises " + raiseName);
            const auto driver = std::make_shared<FakeLocalMutationDriver>();
            // Must be set before the commit runs, as the driver raises from within that call.
            driver->onCommit(raise);

            const LocalCommitResult result = commit(Repositories(driver));

            ASSERT_FALSE(result.has_value());
            // The original error is not passed on: the result is the same for a mismatch, a
            // storage failure and the integer.
            EXPECT_EQ(result.error(), LocalRepositoryWriteError::transactionFailed());
            // The call is recorded even though it raised, and exactly one entry means that the
            // repository did not try again.
            EXPECT_EQ(driver->calls().size(), 1U);
        }
    }
}

// A list driver that leaves the deletion with its tasks to the interface's default.
class ListDriverWithoutDeletion final : public LocalListMutationDriver {
public:
    // The bodies can stay empty because the test below calls neither of these two operations.
    void commitOptimisticListDeletionAndTaskMove(
        const CommitOptimisticListDeletionAndTaskMoveInput&) override {}
    void commitOptimisticListMutation(const CommitOptimisticListMutationInput&) override {}
};

TEST(LocalMutationRepositoriesTest, ListDeletionFailsThroughADriverThatDoesNotProvideIt) {
    const LocalListMutationRepository repository{std::make_shared<ListDriverWithoutDeletion>()};

    // The entry carries the command this operation requires, so the repository's own check passes
    // and the failure has to come from the driver's default.
    const LocalCommitResult result =
        repository.commitOptimisticListDeletion(listEntry(kDeleteWithTasks));

    ASSERT_FALSE(result.has_value());
    // A driver without this operation gives the same code as one that raised, so a caller cannot
    // tell the two apart from the result.
    EXPECT_EQ(result.error().code(), "LOCAL_TRANSACTION_FAILED");
}

}  // namespace
}  // namespace quorla::local_db
