/*
 * Each test drives one task action to completion against a fake repository and a counting
 * identifier generator. It then compares the task handed back with the mutation or deletion the
 * repository recorded. The fixture and the actions share both fakes, so draws, hint reads,
 * completions and commits can be counted after a call. Refusals are checked as much as successes:
 * an error code comes back, and the counts show how far the action got before it stopped.
 */
#include "AppLogic/Actions/TaskActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/Actions/FakeMutationRepository.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using domain::Task;
using domain::TaskStatus;
using domain::testing::minimalTask;
using domain::testing::minimalTaskInput;
using runtime::runToCompletion;
using sync::ReadingLanguageHint;

// Only the identifier and the order key differ from the minimal task, so neighbours built here
// differ from a moved minimal task in nothing else.
Task taskWithKey(const std::string& id, const std::string& orderKey) {
    Task task = minimalTask();
    task.id = domain::TaskId{id};
    task.orderKey = domain::OrderKey{orderKey};
    return task;
}

class TaskActionsTest : public ::testing::Test {
protected:
    // Declared before `actions`, because members are initialised in declaration order and
    // `actions` copies this pointer and the generator's.
    std::shared_ptr<testing::FakeMutationRepository> repository =
        std::make_shared<testing::FakeMutationRepository>();
    std::shared_ptr<testing::CountingUUIDGenerator> generator =
        std::make_shared<testing::CountingUUIDGenerator>("op");
    int hintReads = 0;
    int completions = 0;
    // Both callbacks capture the fixture, so what they count is visible to the test body. The hint
    // is fixed to ja, and a command that carries ja shows that the callback's answer was passed
    // on.
    TaskActions actions{.repository = repository,
                        .generator = generator,
                        .readingLanguageHint =
                            [this] {
                                ++hintReads;
                                return ReadingLanguageHint::ja;
                            },
                        .onTaskCompleted = [this]() -> QCoro::Task<void> {
                            ++completions;
                            co_return;
                        }};

    // Looks at the first recorded mutation only. `at(0)` throws when nothing was recorded, which
    // fails the test instead of reading past the end. A test that commits more than once has to
    // clear the list, swap the repository or index it directly.
    [[nodiscard]] const sync::TaskMutation& committedMutation() const {
        return repository->taskMutations.at(0).outboxEntry.mutation;
    }
    template <class Command>
    [[nodiscard]] const Command& committedCommand() const {
        // `std::get` throws when the mutation holds another kind of command, so asking for a
        // command type also checks which kind was sent.
        return std::get<Command>(committedMutation().command.value);
    }
};

TEST_F(TaskActionsTest, MoveUsesOneDrawAsKeySuffixAndOperationIdentifier) {
    const Task task = taskWithKey("t-1", "O~a");
    // Without a list identifier the task stays in its own list. The bounds are in order, since the
    // previous key "P" sorts before the next key "V".
    const TaskMovePlacement placement{.listId = std::nullopt,
                                      .nextTask = taskWithKey("t-3", "V"),
                                      .previousTask = taskWithKey("t-2", "P")};

    const auto moved = runToCompletion(actions.move(task, placement));

    ASSERT_TRUE(moved.has_value());
    // One draw has to serve twice: "op1" is the operation identifier and also the suffix "~op1" of
    // the new order key. A second draw would make the two differ and raise this count to 2.
    EXPECT_EQ(generator->draws(), 1);
    EXPECT_EQ(committedMutation().localOperationId.value, "op1");
    const auto& command = committedCommand<sync::MoveTaskCommand>();
    EXPECT_TRUE(command.provisionalOrderKey.value.ends_with("~op1"));
    EXPECT_EQ(command.listId, task.listId);
    EXPECT_EQ(command.nextTaskId, domain::TaskId{"t-3"});
    EXPECT_EQ(command.previousTaskId, domain::TaskId{"t-2"});
    EXPECT_EQ(moved->orderKey, command.provisionalOrderKey);
    // The task written to the local store and the task returned to the caller must be the same,
    // new order key included.
    EXPECT_EQ(repository->taskMutations.at(0).nextTask, *moved);
}

TEST_F(TaskActionsTest, MoveToAnotherListWithoutNeighboursNamesThatList) {
    // Having no neighbour on either side is a valid placement, not an error, and the command then
    // carries both neighbour identifiers as absent.
    const TaskMovePlacement placement{
        .listId = domain::ListId{"l-2"}, .nextTask = std::nullopt, .previousTask = std::nullopt};

    const auto moved = runToCompletion(actions.move(minimalTask(), placement));

    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->listId, domain::ListId{"l-2"});
    const auto& command = committedCommand<sync::MoveTaskCommand>();
    EXPECT_EQ(command.listId, domain::ListId{"l-2"});
    EXPECT_EQ(command.nextTaskId, std::nullopt);
    EXPECT_EQ(command.previousTaskId, std::nullopt);
}

TEST_F(TaskActionsTest, MoveBetweenNeighboursOutOfOrderCommitsNothing) {
    // The bounds are swapped: the previous key "V" sorts after the next key "P", so no key can lie
    // between them.
    const TaskMovePlacement placement{.listId = std::nullopt,
                                      .nextTask = taskWithKey("t-3", "P"),
                                      .previousTask = taskWithKey("t-2", "V")};

    const auto moved = runToCompletion(actions.move(minimalTask(), placement));

    ASSERT_FALSE(moved.has_value());
    EXPECT_EQ(moved.error(), AccountActionError::domain({"INVALID_ORDER_KEY_BOUNDARIES"}));
    // The identifier is drawn before the bounds are refused, so a refused move still uses up one
    // draw although nothing is committed.
    EXPECT_EQ(generator->draws(), 1);
    EXPECT_EQ(repository->commitCount(), 0U);
}

TEST_F(TaskActionsTest, CreateDropsTheReadingAndSendsSubtasksInDisplayOrder) {
    domain::CreateTaskInput input = minimalTaskInput();
    // A reading is supplied here so that its absence from the created task shows it was dropped,
    // not merely never set.
    input.titleReadingJa = "かう";
    const auto subtask = [](const char* id, const char* key) {
        return domain::Subtask{.completed = false,
                               .id = domain::SubtaskId{id},
                               .orderKey = domain::OrderKey{key},
                               .text = domain::SubtaskText{id},
                               .textReadingJa = std::nullopt};
    };
    // Two subtasks share the key "P" and stand in reverse identifier order. Sorting by key alone
    // with a stable sort would give s-b, s-a, s-c. The expected s-a, s-b, s-c therefore needs the
    // identifier as a tie-break.
    input.subtasks = {subtask("s-c", "V"), subtask("s-b", "P"), subtask("s-a", "P")};

    const auto created = runToCompletion(actions.create(input, sync::TaskCreationOrigin::ai));

    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->titleReadingJa, std::nullopt);
    // Only the command's subtasks are sorted. The created task keeps the input order, so s-c with
    // the key "V" is still first.
    EXPECT_EQ(created->subtasks.at(0).id.value, "s-c");
    const auto& command = committedCommand<sync::CreateTaskCommand>();
    EXPECT_EQ(command.origin, sync::TaskCreationOrigin::ai);
    EXPECT_EQ(command.readingLanguageHint, ReadingLanguageHint::ja);
    std::vector<std::string> sentIds;
    for (const sync::CreateTaskSubtask& sent : command.subtasks) {
        sentIds.push_back(sent.subtaskId.value);
    }
    EXPECT_EQ(sentIds, (std::vector<std::string>{"s-a", "s-b", "s-c"}));
    EXPECT_EQ(hintReads, 1);
    EXPECT_EQ(committedMutation().localOperationId.value, "op1");
    // The mutation has to name the identifier of the created task, or the queued command and the
    // local task would refer to different tasks.
    EXPECT_EQ(committedMutation().taskId, created->id);
}

TEST_F(TaskActionsTest, CreatePassesEveryOriginUnchanged) {
    for (const sync::TaskCreationOrigin origin : sync::kAllTaskCreationOrigins) {
        SCOPED_TRACE(domain::toRawValue(origin));
        // `committedCommand` reads index 0, so without clearing the list every later round would
        // check the first origin again.
        repository->taskMutations.clear();

        ASSERT_TRUE(runToCompletion(actions.create(minimalTaskInput(), origin)).has_value());

        EXPECT_EQ(committedCommand<sync::CreateTaskCommand>().origin, origin);
    }
}

TEST_F(TaskActionsTest, RefusedCreateDrawsNothingAndReadsNoHint) {
    domain::CreateTaskInput input = minimalTaskInput();
    // An empty title is refused before an identifier is drawn, the hint is read or the repository
    // is called, as the three zero counts below show.
    input.title = "";

    const auto created = runToCompletion(actions.create(input, sync::TaskCreationOrigin::manual));

    ASSERT_FALSE(created.has_value());
    EXPECT_EQ(created.error().code(), "TASK_TITLE_REQUIRED");
    EXPECT_EQ(generator->draws(), 0);
    EXPECT_EQ(hintReads, 0);
    EXPECT_EQ(repository->commitCount(), 0U);
}

TEST_F(TaskActionsTest, RemovesOneAttachmentAndKeepsTheOthersInOrder) {
    Task task = minimalTask();
    task.attachments = {domain::testing::validAttachment('a'),
                        domain::testing::validAttachment('b'),
                        domain::testing::validAttachment('c')};

    // The refused call and the accepted one share a generator and a repository. The single draw
    // and the command at index 0 therefore belong to the second call, which shows that an unknown
    // attachment costs no draw.
    const auto unknown =
        runToCompletion(actions.removeAttachment(task, domain::testing::validAttachment('z').id));
    const auto removed = runToCompletion(actions.removeAttachment(task, task.attachments[1].id));

    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().code(), "TASK_ATTACHMENT_NOT_AVAILABLE");
    ASSERT_TRUE(removed.has_value());
    // Removing b from a, b, c leaves a, c, so the remaining attachments keep their relative order.
    EXPECT_EQ(removed->attachments, (std::vector{task.attachments[0], task.attachments[2]}));
    EXPECT_EQ(committedCommand<sync::RemoveAttachmentCommand>().attachmentId,
              task.attachments[1].id);
    EXPECT_EQ(generator->draws(), 1);
}

TEST_F(TaskActionsTest, CompletionCallbackRunsOnlyAfterACommittedCompletionOfAnOpenTask) {
    // `completions` is the number of callback runs expected for the row. It is compared with the
    // fixture's counter of the same name.
    struct Case {
        const char* name;
        TaskStatus before;
        TaskStatus requested;
        bool commitFails;
        int completions;
    };
    const std::vector<Case> cases{
        {"completes an open task", TaskStatus::open, TaskStatus::completed, false, 1},
        {"completes again", TaskStatus::completed, TaskStatus::completed, false, 0},
        {"reopens", TaskStatus::completed, TaskStatus::open, false, 0},
        {"commit fails", TaskStatus::open, TaskStatus::completed, true, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh repository for each row keeps index 0 and the size check about that row alone.
        // `actions` holds its own copy of the pointer, so it must be given the new one too, or it
        // would go on writing to the old one.
        repository = std::make_shared<testing::FakeMutationRepository>();
        actions.repository = repository;
        if (row.commitFails) {
            repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
        }
        // The counter belongs to the fixture and would otherwise carry the first row's completion
        // into the following rows.
        completions = 0;
        Task task = minimalTask();
        task.status = row.before;

        const auto result = runToCompletion(actions.setStatus(task, row.requested));

        EXPECT_EQ(result.has_value(), !row.commitFails);
        EXPECT_EQ(completions, row.completions);
        // The fake records a mutation even when its commit fails, so one entry is expected in
        // every row. Completing an already completed task still commits too; only the callback is
        // left out.
        ASSERT_EQ(repository->taskMutations.size(), 1U);
        EXPECT_EQ(committedCommand<sync::SetTaskStatusCommand>().status, row.requested);
        // The local task gets no completion time, not even in the rows that complete it.
        EXPECT_EQ(repository->taskMutations[0].nextTask.completedAt, std::nullopt);
    }
}

TEST_F(TaskActionsTest, PinningAPinnedTaskKeepsItsPinTime) {
    Task pinned = minimalTask();
    // The task is pinned at 100 and pinned again at 200. The command must carry 100, so a repeated
    // pin does not move the time.
    pinned.pinnedAt = domain::Instant{100, 0};

    ASSERT_TRUE(runToCompletion(actions.setPinned(pinned, true, {200, 0})).has_value());

    EXPECT_EQ(committedCommand<sync::SetTaskPinnedCommand>().provisionalPinnedAt,
              (domain::Instant{100, 0}));
}

TEST_F(TaskActionsTest, RefusesARepeatedAssignee) {
    // A repeated assignee is refused, not merged into one, and the refusal comes before an
    // identifier is drawn.
    const auto result = runToCompletion(
        actions.updateAssignees(minimalTask(), {domain::UserId{"u-1"}, domain::UserId{"u-1"}}));

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code(), "TASK_ASSIGNEE_ID_DUPLICATED");
    EXPECT_EQ(generator->draws(), 0);
}

TEST_F(TaskActionsTest, ContentUpdateClearsTheNoteAndTheReading) {
    const Task task = domain::testing::fullTask();

    // An absent note means that the note is cleared, not that it is left alone. Fields that this
    // update does not take, such as the attachments, carry over from the old task.
    const auto updated = runToCompletion(actions.updateContent(task, "Buy oat milk", std::nullopt));

    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->note, std::nullopt);
    EXPECT_EQ(updated->titleReadingJa, std::nullopt);
    EXPECT_EQ(updated->attachments, task.attachments);
    const auto& command = committedCommand<sync::UpdateTaskContentCommand>();
    EXPECT_EQ(command.title.value, "Buy oat milk");
    EXPECT_EQ(command.note, std::nullopt);
    EXPECT_EQ(command.readingLanguageHint, ReadingLanguageHint::ja);
    EXPECT_EQ(hintReads, 1);
}

TEST_F(TaskActionsTest, ScheduleUpdateKeepsClearsOrSetsTheRecurrence) {
    const Task task = domain::testing::fullTask();
    // The recurrence has three states. An absent outer optional keeps it, a present outer with an
    // empty inner clears it, and a present outer with a rule sets it.
    domain::UpdateTaskScheduleInput keep;
    keep.due = task.due;
    domain::UpdateTaskScheduleInput clear = keep;
    // `emplace()` without arguments fills the outer optional and leaves the inner one empty.
    // Assigning `std::nullopt` would empty the outer one and mean keep instead of clear.
    clear.recurrence.emplace();
    clear.recurrenceDue.emplace();

    domain::UpdateTaskScheduleInput set = keep;
    // Only the rule is given here and `recurrenceDue` stays absent, so the command is expected to
    // take that due value from the task.
    set.recurrence.emplace(domain::testing::dailyRule());

    ASSERT_TRUE(runToCompletion(actions.updateSchedule(task, keep)).has_value());
    ASSERT_TRUE(runToCompletion(actions.updateSchedule(task, clear)).has_value());
    ASSERT_TRUE(runToCompletion(actions.updateSchedule(task, set)).has_value());

    ASSERT_EQ(repository->taskMutations.size(), 3U);
    // Three commits are compared in this test, so it indexes the list itself; `committedCommand`
    // would see only the first.
    const auto recurrenceOf = [this](std::size_t index) {
        return std::get<sync::UpdateTaskScheduleCommand>(
                   repository->taskMutations[index].outboxEntry.mutation.command.value)
            .recurrence;
    };
    EXPECT_EQ(recurrenceOf(0), std::nullopt);
    ASSERT_TRUE(recurrenceOf(1).has_value());
    // The first check proved the outer optional present. This one looks inside it, which is what
    // tells a clear from a keep.
    EXPECT_EQ(*recurrenceOf(1), std::nullopt);
    EXPECT_EQ(repository->taskMutations[1].nextTask.recurrence, std::nullopt);
    ASSERT_TRUE(recurrenceOf(2).has_value());
    EXPECT_EQ(*recurrenceOf(2), (sync::RecurrenceSchedule{.rule = domain::testing::dailyRule(),
                                                          .due = task.recurrenceDue}));
}

TEST_F(TaskActionsTest, DeletionCommitsWithoutChecksAndReportsAWriteFailure) {
    const Task task = minimalTask();

    ASSERT_TRUE(runToCompletion(actions.remove(task)).has_value());
    // The failure is set after the first deletion, so one repository serves both the accepted and
    // the failed case.
    repository->failWith(local_db::LocalRepositoryWriteError::transactionFailed());
    const auto failed = runToCompletion(actions.remove(task));

    // The failed deletion is recorded as well, hence two entries. Index 0 is the one that
    // succeeded.
    ASSERT_EQ(repository->taskDeletions.size(), 2U);
    const local_db::CommitOptimisticTaskDeletionInput& deletion = repository->taskDeletions[0];
    EXPECT_EQ(deletion.outboxEntry.mutation.localOperationId.value, "op1");
    EXPECT_EQ(deletion.outboxEntry.mutation.command.kind(), "DELETE_TASK");
    EXPECT_EQ(deletion.taskId, task.id);
    ASSERT_FALSE(failed.has_value());
    // The repository's own error must reach the caller inside the action error, so the cause of
    // the failure stays visible.
    EXPECT_EQ(failed.error(),
              AccountActionError::write(local_db::LocalRepositoryWriteError::transactionFailed()));
}

}  // namespace
}  // namespace quorla::app_logic
