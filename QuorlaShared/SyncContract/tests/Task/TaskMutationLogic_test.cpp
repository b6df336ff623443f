/*
 * Checks how pending outbox entries are laid over server copies to give a projected state. For
 * tasks and comments, entries run in the order given, each on the result of the one before; a
 * deletion of the task leaves an empty optional, and the first wrong target or broken rule leaves
 * an error. A task's place has its own path: it starts from the confirmed or the raw place and
 * adds younger moves by sequence number. Helpers build the entries and return changed copies of
 * the server state, so an expected value spells out just the fields that differ.
 */
#include "SyncContract/Task/TaskMutationLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/TaskFixtures.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using domain::Comment;
using domain::CommentId;
using domain::CommentText;
using domain::Instant;
using domain::ListId;
using domain::OrderKey;
using domain::Subtask;
using domain::SubtaskId;
using domain::SubtaskText;
using domain::Task;
using domain::TaskComments;
using domain::TaskId;
using domain::TaskTitle;
using domain::UserId;
using domain::WorkspaceId;
using domain::testing::error;
using TaskEntry = PendingOutboxEntry<TaskMutation>;
using Projection = std::expected<std::optional<Task>, domain::DomainError>;
using CommentProjection = std::expected<std::optional<TaskComments>, domain::DomainError>;
using namespace TaskMutationLogic;

// The server task's second subtask sits at "O~t~op-7", which ends in this id. The case that moves
// a subtask already placed by its own operation depends on the two matching, so change them
// together.
constexpr char kOwnOperation[] = "op-7";

// Entries alternate between queued and in flight: the state must never matter.
TaskEntry pendingOnTask(TaskMutationCommand command, const char* taskId = "t-1",
                        const char* workspaceId = "w-1") {
    // The count lives as long as the test process: the first call gives an in-flight entry, the
    // second a queued one. Which state a case receives therefore depends on the calls made before
    // it, and no expectation may rely on it.
    static int count = 0;
    ++count;
    return TaskEntry{testing::taskMutation(kOwnOperation, taskId, std::move(command), workspaceId),
                     count % 2 == 0 ? OutboxStatus::queued : OutboxStatus::inFlight};
}

// One entry on the task per command, in order.
std::vector<TaskEntry> pendingEntries(const std::vector<TaskMutationCommand>& commands) {
    std::vector<TaskEntry> entries;
    for (const auto& command : commands) {
        // The command is copied, because pendingOnTask takes it by value and the caller's list is
        // const and used again for other entries.
        entries.push_back(pendingOnTask(command));
    }
    return entries;
}

// A deletion of the task followed by one command of every kind.
std::vector<TaskEntry> deletionThenEveryKind() {
    std::vector<TaskMutationCommand> commands = testing::oneCommandOfEachKind();
    // The deletion goes in front so that every other kind meets a task that is already gone.
    // Appended at the end, it would let those commands run first and the skipping would go
    // untested.
    commands.insert(commands.begin(), TaskMutationCommand{DeleteTaskCommand{}});
    return pendingEntries(commands);
}

Subtask projectedSubtask(const char* id, const char* text, const char* key, bool completed,
                         std::optional<domain::CanonicalText> reading) {
    return Subtask{.completed = completed,
                   .id = SubtaskId{id},
                   .orderKey = OrderKey{key},
                   .text = SubtaskText{text},
                   .textReadingJa = std::move(reading)};
}

// The full task ("t-1" of "w-1", completed, pinned, titled "Buy milk" with a reading) holding two
// subtasks with readings, the second at a key this test's operation placed.
Task projectionServerTask() {
    Task task = domain::testing::fullTask();
    // Both subtasks carry a reading, so a case can show whether an edit keeps or drops it. Their
    // keys differ in one respect that matters: "O~s" does not hold this test's operation id and
    // "O~t~op-7" does.
    task.subtasks = {
        projectedSubtask("s-1", "step", "O~s", false, domain::CanonicalText{"すてっぷ"}),
        projectedSubtask("s-2", "next", "O~t~op-7", true, domain::CanonicalText{"つぎ"})};
    return task;
}

// Takes the task by value and returns the altered copy, so the server copy that many cases share
// stays as it was.
template <class Change>
Task changedTask(Task task, Change change) {
    change(task);
    return task;
}

// Leaving out the note is not neutral: the command then carries no note, and the projection clears
// the one the task has. Cases that want to look at the title alone must pass a note.
TaskMutationCommand contentUpdate(const char* title, std::optional<domain::TaskNote> note = {}) {
    return {UpdateTaskContentCommand{.note = std::move(note),
                                     .readingLanguageHint = ReadingLanguageHint::none,
                                     .title = TaskTitle{title}}};
}

// Adds the subtask `id` at the provisional key "Z".
TaskMutationCommand subtaskAddition(const char* id, bool completed, const char* text) {
    // The key "Z" should appear in a projection only when the id is new; a subtask that is already
    // known keeps the key it has.
    return {AddSubtaskCommand{.subtaskId = SubtaskId{id},
                              .completed = completed,
                              .provisionalOrderKey = OrderKey{"Z"},
                              .text = SubtaskText{text}}};
}

TaskMutationCommand duplicateAssignees() {
    // The same id twice breaks the assignee rule, which gives the target tests an entry that fails
    // for a reason other than its target.
    return {SetTaskAssigneesCommand{{UserId{"u-3"}, UserId{"u-3"}}}};
}

// The target is checked entry by entry, together with the entry's own effect, and not for the
// whole list beforehand. A deletion stops later commands from having an effect but does not stop
// their targets from being checked.
TEST(TaskMutationLogicTest, EveryEntryMustTargetTheServerTaskEvenAfterItsDeletion) {
    const Task server = projectionServerTask();
    const Projection mismatch = std::unexpected(error("TASK_MUTATION_TARGET_MISMATCH"));
    struct Case {
        const char* name;
        std::vector<TaskEntry> entries;
        Projection expected;
    };
    // The last two cases hold the same two faults in opposite order. With the wrong target first,
    // the result is the mismatch; with the duplicate assignees first, it is their code, so the
    // earliest failing entry decides. An entry matches only if both its task and its workspace do,
    // which is why "t-1" in "w-2" is refused.
    const std::vector<Case> cases = {
        {"no entries", {}, server},
        {"content, delete, pin",
         {pendingOnTask(contentUpdate("New")), pendingOnTask({DeleteTaskCommand{}}),
          pendingOnTask({SetTaskPinnedCommand{true, Instant{1, 0}}})},
         std::nullopt},
        {"every kind after a delete is skipped", deletionThenEveryKind(), std::nullopt},
        {"delete, then another task",
         {pendingOnTask({DeleteTaskCommand{}}), pendingOnTask(contentUpdate("New"), "t-2")},
         mismatch},
        {"valid entries, then another task",
         {pendingOnTask(contentUpdate("New")),
          pendingOnTask(
              {MoveTaskCommand{.listId = ListId{"l-2"}, .provisionalOrderKey = OrderKey{"K"}}}),
          pendingOnTask(contentUpdate("Other"), "t-2")},
         mismatch},
        {"same task id in another workspace",
         {pendingOnTask(contentUpdate("New"), "t-1", "w-2")},
         mismatch},
        {"mismatch before a refused rule",
         {pendingOnTask({DeleteTaskCommand{}}, "t-2"), pendingOnTask(duplicateAssignees())},
         mismatch},
        {"refused rule before a mismatch",
         {pendingOnTask(duplicateAssignees()), pendingOnTask({DeleteTaskCommand{}}, "t-2")},
         std::unexpected(error("TASK_ASSIGNEE_ID_DUPLICATED"))},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One comparison covers all three outcomes: a task, an empty optional for a deleted task,
        // and an error.
        EXPECT_EQ(applyPendingTaskMutations(server, testCase.entries), testCase.expected);
    }
}

TEST(TaskMutationLogicTest, EachCommandChangesOnlyItsFieldsOfTheRunningProjection) {
    const Task server = projectionServerTask();
    // An open task has no completion instant, so both fields change together.
    const Task open = changedTask(server, [](Task& task) {
        task.status = domain::TaskStatus::open;
        task.completedAt.reset();
    });
    const Task unpinned = changedTask(server, [](Task& task) { task.pinnedAt.reset(); });
    // The title is held with a single composed character for its last letter. The update sends a
    // plain "e" followed by a combining accent: in UTF-8 that is five bytes against six for text
    // that looks the same.
    const Task composedTitle =
        changedTask(server, [](Task& task) { task.title = TaskTitle{"Caf\u00E9"}; });
    // Only a task without a pin takes this instant. For the pinned server task the command must
    // leave the existing one in place.
    const Instant provisionalPin{1800000000, 9};
    // What creating the task anew in "l-9" under its own title makes of the completed server copy.
    const Task recreated = changedTask(server, [](Task& task) {
        // The list comes from the command, but the order key is left as the server had it, since
        // the creation in these cases carries none.
        task.listId = ListId{"l-9"};
        // The first creation has no note, so the server's note goes instead of surviving.
        task.note.reset();
        task.status = domain::TaskStatus::open;
        task.completedAt.reset();
        // The recurrence edit instant goes whenever the status really changes, as it does here
        // from completed to open. The two status cases below expect the same.
        task.recurrenceEditedAt.reset();
    });
    struct Case {
        const char* name;
        Task task;
        std::vector<TaskMutationCommand> commands;
        Task expected;
    };
    // A creation over an existing task ignores its own subtasks: "s-9" is absent from the expected
    // task. A title reading survives only while the title stays the same. Commands naming an
    // absent subtask or attachment are passed over without an error, and so are comment commands,
    // which belong to the other projection.
    const std::vector<Case> cases = {
        {"create over a completed task keeps subtasks and the same title's reading",
         server,
         {{CreateTaskCommand{.listId = ListId{"l-9"},
                             .title = TaskTitle{"Buy milk"},
                             .subtasks = {{SubtaskId{"s-9"}, SubtaskText{"new"}}}}}},
         recreated},
        {"create with another title drops the reading",
         server,
         {{CreateTaskCommand{.listId = ListId{"l-1"},
                             .note = domain::TaskNote{"n"},
                             .title = TaskTitle{"Buy bread"},
                             .subtasks = {}}}},
         changedTask(recreated,
                     [](Task& task) {
                         // Starts from the result of the first creation, which already has the
                         // status and completion cleared, and then sets what this command brings.
                         task.listId = ListId{"l-1"};
                         task.note = domain::TaskNote{"n"};
                         task.title = TaskTitle{"Buy bread"};
                         task.titleReadingJa.reset();
                     })},
        {"same title, new note keeps the reading",
         server,
         {contentUpdate("Buy milk", domain::TaskNote{"fresh"})},
         changedTask(server, [](Task& task) { task.note = domain::TaskNote{"fresh"}; })},
        {"title differing in letter case drops the reading and the missing note clears",
         server,
         {contentUpdate("buy milk")},
         changedTask(server,
                     [](Task& task) {
                         // "Buy milk" and "buy milk" differ in one letter's case, which is enough
                         // to make the stored reading stale.
                         task.title = TaskTitle{"buy milk"};
                         task.titleReadingJa.reset();
                         task.note.reset();
                     })},
        {"canonically equal title of other bytes drops the reading",
         composedTitle,
         {contentUpdate("Cafe\u0301", domain::TaskNote{"note"})},
         changedTask(composedTitle,
                     [](Task& task) {
                         // The new bytes are stored as sent and the reading is dropped, so titles
                         // are compared by their exact bytes and not by canonical equality.
                         task.title = TaskTitle{"Cafe\u0301"};
                         task.titleReadingJa.reset();
                     })},
        {"later content wins",
         server,
         {contentUpdate("First"), contentUpdate("Second", domain::TaskNote{"n2"})},
         changedTask(server,
                     [](Task& task) {
                         // "First" leaves no trace: each content update replaces both title and
                         // note, so the second one overwrites the whole of the first.
                         task.title = TaskTitle{"Second"};
                         task.note = domain::TaskNote{"n2"};
                         task.titleReadingJa.reset();
                     })},
        {"move takes the list and the provisional key",
         server,
         {{MoveTaskCommand{.listId = ListId{"l-2"},
                           .nextTaskId = TaskId{"t-3"},
                           .provisionalOrderKey = OrderKey{"K"}}}},
         changedTask(server,
                     [](Task& task) {
                         // The neighbour "t-3" named by the move plays no part; the place comes
                         // from the list and the provisional key alone.
                         task.listId = ListId{"l-2"};
                         task.orderKey = OrderKey{"K"};
                     })},
        {"reopening clears the completion",
         server,
         {{SetTaskStatusCommand{domain::TaskStatus::open}}},
         changedTask(open, [](Task& task) { task.recurrenceEditedAt.reset(); })},
        {"completing sets no completion instant",
         open,
         {{SetTaskStatusCommand{domain::TaskStatus::completed}}},
         changedTask(server,
                     [](Task& task) {
                         // The status turns to completed while the instant stays empty, so a
                         // projected task can be completed without one. Code that reads the
                         // projection must not take a completed status as proof of an instant.
                         task.completedAt.reset();
                         task.recurrenceEditedAt.reset();
                     })},
        {"the same status changes nothing",
         server,
         {{SetTaskStatusCommand{domain::TaskStatus::completed}}},
         server},
        {"pinning a pinned task keeps its instant",
         server,
         {{SetTaskPinnedCommand{true, provisionalPin}}},
         server},
        {"unpinning", server, {{SetTaskPinnedCommand{false, std::nullopt}}}, unpinned},
        {"pinning an unpinned task takes the provisional instant",
         unpinned,
         {{SetTaskPinnedCommand{true, provisionalPin}}},
         changedTask(unpinned, [&](Task& task) { task.pinnedAt = provisionalPin; })},
        {"assignees are replaced",
         server,
         {{SetTaskAssigneesCommand{{UserId{"u-3"}}}}},
         changedTask(server, [](Task& task) { task.assigneeUserIds = {UserId{"u-3"}}; })},
        {"adding a known subtask keeps its key and, for the same text, its reading",
         server,
         {subtaskAddition("s-1", true, "step")},
         changedTask(server, [](Task& task) { task.subtasks[0].completed = true; })},
        {"adding a known subtask with another text drops its reading",
         server,
         {subtaskAddition("s-2", false, "later")},
         changedTask(server,
                     [](Task& task) {
                         // The known subtask takes the command's text and completion, true
                         // becoming false, but stays at "O~t~op-7" instead of moving to "Z". Its
                         // reading belonged to "next" and goes with it.
                         task.subtasks[1] =
                             projectedSubtask("s-2", "later", "O~t~op-7", false, std::nullopt);
                     })},
        {"adding a new subtask appends it at its provisional key",
         server,
         {subtaskAddition("s-3", true, "third")},
         changedTask(server,
                     [](Task& task) {
                         // The new subtask goes to the end of the list and is not sorted in by its
                         // key. It has no reading, because the command brings none.
                         task.subtasks.push_back(
                             projectedSubtask("s-3", "third", "Z", true, std::nullopt));
                     })},
        {"updating a subtask's text drops its reading",
         server,
         {{UpdateSubtaskCommand{
             .subtaskId = SubtaskId{"s-1"}, .completed = true, .text = SubtaskText{"Step"}}}},
         changedTask(server,
                     [](Task& task) {
                         // Going from "step" to "Step" counts as another text, so the reading is
                         // dropped, while the id and the key "O~s" stay.
                         task.subtasks[0] =
                             projectedSubtask("s-1", "Step", "O~s", true, std::nullopt);
                     })},
        {"updating with the same text keeps the reading",
         server,
         {{UpdateSubtaskCommand{
             .subtaskId = SubtaskId{"s-2"}, .completed = false, .text = SubtaskText{"next"}}}},
         changedTask(server, [](Task& task) { task.subtasks[1].completed = false; })},
        {"missing subtasks and attachments change nothing",
         server,
         {{UpdateSubtaskCommand{.subtaskId = SubtaskId{"s-x"}, .text = SubtaskText{"x"}}},
          {MoveSubtaskCommand{.subtaskId = SubtaskId{"s-x"}, .provisionalOrderKey = OrderKey{"P"}}},
          {DeleteSubtaskCommand{SubtaskId{"s-x"}}},
          {RemoveAttachmentCommand{domain::AttachmentId{"missing"}}}},
         server},
        {"moving a subtask to a key of this operation keeps it, any other key is replaced",
         server,
         {{MoveSubtaskCommand{.subtaskId = SubtaskId{"s-2"}, .provisionalOrderKey = OrderKey{"P"}}},
          {MoveSubtaskCommand{.subtaskId = SubtaskId{"s-1"},
                              .provisionalOrderKey = OrderKey{"Q"}}}},
         changedTask(server, [](Task& task) { task.subtasks[0].orderKey = OrderKey{"Q"}; })},
        {"deleting a subtask keeps the others in order",
         server,
         {{DeleteSubtaskCommand{SubtaskId{"s-1"}}}},
         changedTask(server, [](Task& task) { task.subtasks.erase(task.subtasks.begin()); })},
        {"removing an attachment",
         server,
         {{RemoveAttachmentCommand{domain::testing::validAttachment('a').id}}},
         changedTask(server, [](Task& task) { task.attachments.clear(); })},
        {"comment commands change nothing",
         server,
         {{AddCommentCommand{testing::sampleComment()}},
          {UpdateCommentCommand{domain::CommentId{"comment-1"}, domain::CommentText{"x"}}},
          {DeleteCommentCommand{domain::CommentId{"comment-1"}}}},
         server},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each command becomes an entry of its own, all under the same operation id. In the
        // subtask move case this makes "s-2" keep "O~t~op-7" and ignore "P", while "s-1" leaves
        // "O~s" for "Q".
        EXPECT_EQ(applyPendingTaskMutations(testCase.task, pendingEntries(testCase.commands)),
                  testCase.expected);
    }
}

TEST(TaskMutationLogicTest, ScheduleUpdatesKeepClearOrSetTheRuleAndRelativeDueTogether) {
    // Completed, so the task rules take the command's due as it is.
    const Task server = projectionServerTask();
    auto everyOtherDay = domain::testing::dailyRule();
    // The fixture's rule has to hold the daily form with this time zone type, or std::get throws
    // and the test ends here.
    std::get<domain::ScheduledDailyRecurrenceValue<domain::IanaTimeZone>>(everyOtherDay.value)
        .every = 2;
    const domain::RecurrenceRelativeDue evening{1, {18, 30}};
    struct Case {
        const char* name;
        // Two optionals give three meanings. An empty outer one means the command says nothing
        // about recurrence, a filled outer one with an empty inner one means clear it, and a
        // filled inner one sets a new schedule.
        std::optional<std::optional<RecurrenceSchedule>> recurrence;
        std::optional<domain::RecurrenceRuleValue<domain::IanaTimeZone>> rule;
        std::optional<domain::RecurrenceRelativeDue> relativeDue;
    };
    // The spelling matters: a bare std::nullopt empties the outer optional, while
    // std::optional<RecurrenceSchedule>{} fills it with an empty inner one. Swapping them would
    // turn "keep" into "clear". In the last case the rule is new but the old relative due must not
    // survive beside it.
    const std::vector<Case> cases = {
        {"absent keeps both", std::nullopt, server.recurrence, server.recurrenceDue},
        {"null clears both", std::optional<RecurrenceSchedule>{}, std::nullopt, std::nullopt},
        {"a schedule sets both", RecurrenceSchedule{.rule = everyOtherDay, .due = evening},
         everyOtherDay, evening},
        {"a schedule without a due clears the relative due",
         RecurrenceSchedule{.rule = everyOtherDay, .due = std::nullopt}, everyOtherDay,
         std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The command also brings a due and reminders, which are the same in each case; only the
        // recurrence part varies.
        const UpdateTaskScheduleCommand command = testing::scheduleUpdate(testCase.recurrence);

        const auto projected = applyPendingTaskMutations(server, {pendingOnTask({command})});

        const Task expected = changedTask(server, [&](Task& task) {
            // Due and reminders are replaced whatever the recurrence part says. They are read back
            // from the command, so the sample's values are not repeated here.
            task.due = command.due;
            task.reminders = command.reminders;
            task.recurrence = testCase.rule;
            task.recurrenceDue = testCase.relativeDue;
        });
        EXPECT_EQ(projected, Projection(expected));
    }
}

TEST(TaskMutationLogicTest, ARefusedScheduleFailsTheProjection) {
    // A completed task with a rule and a relative due but no due of its own.
    const Task relativelyDue =
        changedTask(projectionServerTask(), [](Task& task) { task.due = domain::NoDue{}; });
    // The command itself has no due, so reminders can be accepted only through a relative due that
    // the task has or that the schedule sets.
    const auto schedule = [](std::optional<std::optional<RecurrenceSchedule>> recurrence,
                             std::vector<domain::Reminder> reminders) {
        return TaskMutationCommand{UpdateTaskScheduleCommand{.due = domain::NoDue{},
                                                             .recurrence = std::move(recurrence),
                                                             .reminders = std::move(reminders)}};
    };
    const std::vector<domain::Reminder> oneReminder{domain::testing::reminder("r-1")};
    struct Case {
        const char* name;
        Task task;
        TaskMutationCommand command;
        const char* code;
    };
    // The rules are applied to the task as it would be after the command. In the second case the
    // same command removes the relative due and adds a reminder, and is refused although the
    // server copy still has that due. The third case keeps the relative due, so the check reaches
    // the repeated reminder id.
    const std::vector<Case> cases = {
        {"reminders without any due", domain::testing::minimalTask(),
         schedule(std::nullopt, oneReminder), "TASK_REMINDER_REQUIRES_DUE"},
        {"clearing the relative due the reminders relied on", relativelyDue,
         schedule(std::optional<RecurrenceSchedule>{}, oneReminder), "TASK_REMINDER_REQUIRES_DUE"},
        {"reminders sharing an id", relativelyDue,
         schedule(std::nullopt,
                  {domain::testing::reminder("r-1"), domain::testing::reminder("r-1")}),
         "TASK_REMINDER_ID_DUPLICATED"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(applyPendingTaskMutations(testCase.task, {pendingOnTask(testCase.command)}),
                  Projection(std::unexpected(error(testCase.code))));
    }
    // The counterpart of the second case: the same task and reminder pass when the recurrence is
    // left alone, so the refusal there comes from clearing it. This checks only that the result is
    // not an error.
    EXPECT_TRUE(applyPendingTaskMutations(relativelyDue,
                                          {pendingOnTask(schedule(std::nullopt, oneReminder))}));
}

// A comment on "t-1" of "w-1" by "u-1", created at `second` and edited a second later.
Comment projectionComment(const char* id, const char* text, std::int64_t second) {
    // The two instants differ, so a test that compares whole comments notices when an edit touches
    // either of them.
    return Comment{.authorUserId = UserId{"u-1"},
                   .createdAt = Instant{second, 0},
                   .id = CommentId{id},
                   .taskId = TaskId{"t-1"},
                   .text = CommentText{text},
                   .updatedAt = Instant{second + 1, 0},
                   .workspaceId = WorkspaceId{"w-1"}};
}

// Two comments on "t-1" of "w-1", "c-2" held twice as a stored collection may hold it.
TaskComments projectionServerComments() {
    // The two copies of "c-2" differ in text and instants. A change that stops at the first match,
    // or removes only one copy, therefore shows up in the comparison.
    return TaskComments{
        .comments = {projectionComment("c-1", "first", 10), projectionComment("c-2", "second", 20),
                     projectionComment("c-2", "again", 30)},
        .taskId = TaskId{"t-1"},
        .workspaceId = WorkspaceId{"w-1"}};
}

// The change receives only the list of comments, so an expected value cannot alter the task or
// workspace it belongs to. The collection itself is a copy, and the shared server value stays
// untouched.
TaskComments changedComments(TaskComments taskComments,
                             const std::function<void(std::vector<Comment>&)>& change) {
    change(taskComments.comments);
    return taskComments;
}

// Comments follow the same target rule as the task. An entry for another task is refused even when
// its command, such as a content update, would not touch any comment.
TEST(TaskMutationLogicTest, CommentEntriesMustTargetTheServerCommentsEvenAfterADeletion) {
    const TaskComments server = projectionServerComments();
    // Built once and copied into two cases, so both run it with the same queued or in-flight
    // state.
    const TaskEntry removal = pendingOnTask({DeleteCommentCommand{CommentId{"c-1"}}});
    const CommentProjection mismatch = std::unexpected(error("TASK_MUTATION_TARGET_MISMATCH"));
    struct Case {
        const char* name;
        std::vector<TaskEntry> entries;
        CommentProjection expected;
    };
    // In the second case the comment added after the deletion does not bring the collection back:
    // the result is empty, not a list holding "c-3".
    const std::vector<Case> cases = {
        {"no entries", {}, server},
        {"removal, delete, addition",
         {removal, pendingOnTask({DeleteTaskCommand{}}),
          pendingOnTask({AddCommentCommand{projectionComment("c-3", "new", 40)}})},
         std::nullopt},
        {"every kind after a delete is skipped", deletionThenEveryKind(), std::nullopt},
        {"delete, then another task",
         {pendingOnTask({DeleteTaskCommand{}}), pendingOnTask(contentUpdate("New"), "t-2")},
         mismatch},
        {"a removal, then another task",
         {removal, pendingOnTask(contentUpdate("x"), "t-2")},
         mismatch},
        {"same task id in another workspace",
         {pendingOnTask(contentUpdate("x"), "t-1", "w-2")},
         mismatch},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(applyPendingCommentMutations(server, testCase.entries), testCase.expected);
    }
}

TEST(TaskMutationLogicTest, CommentCommandsChangeTheCommentsTheyNameById) {
    const TaskComments server = projectionServerComments();
    // The same id as the server's first comment, with every other field different.
    const Comment retried{.authorUserId = UserId{"u-9"},
                          .createdAt = Instant{90, 0},
                          .id = CommentId{"c-1"},
                          .taskId = TaskId{"t-9"},
                          .text = CommentText{"retried"},
                          .updatedAt = Instant{91, 0},
                          .workspaceId = WorkspaceId{"w-9"}};
    std::vector<TaskMutationCommand> taskCommands = testing::oneCommandOfEachKind();
    // Comment commands are taken out because they would change the collection, and the task
    // deletion because it would make the result empty. What remains must leave the comments
    // exactly as the server has them.
    std::erase_if(taskCommands, [](const TaskMutationCommand& command) {
        return std::holds_alternative<AddCommentCommand>(command.value) ||
               std::holds_alternative<UpdateCommentCommand>(command.value) ||
               std::holds_alternative<DeleteCommentCommand>(command.value) ||
               std::holds_alternative<DeleteTaskCommand>(command.value);
    });
    struct Case {
        const char* name;
        std::vector<TaskMutationCommand> commands;
        TaskComments expected;
    };
    // The retried comment names "t-9" and "w-9" inside, yet it is accepted, since the target check
    // reads the entry and not the comment it carries. Only its text reaches the known comment;
    // author, instants and the inner ids stay those of the server's copy.
    const std::vector<Case> cases = {
        {"a new comment is appended whole",
         {{AddCommentCommand{projectionComment("c-3", "new", 40)}}},
         changedComments(server,
                         [](std::vector<Comment>& comments) {
                             // An unknown id is taken with all its fields, instants included, and
                             // goes to the end.
                             comments.push_back(projectionComment("c-3", "new", 40));
                         })},
        {"adding a known comment takes only its text",
         {{AddCommentCommand{retried}}},
         changedComments(
             server,
             [](std::vector<Comment>& comments) { comments[0].text = CommentText{"retried"}; })},
        {"an update changes every copy's text and keeps the edit instant",
         {{UpdateCommentCommand{CommentId{"c-2"}, CommentText{"edited"}}}},
         changedComments(server,
                         [](std::vector<Comment>& comments) {
                             // The copies were last edited at seconds 21 and 31, and both values
                             // stay, since the update brings no instant of its own.
                             comments[1].text = CommentText{"edited"};
                             comments[2].text = CommentText{"edited"};
                         })},
        {"a removal drops every copy and keeps the others in order",
         {{AddCommentCommand{projectionComment("c-3", "new", 40)}},
          {DeleteCommentCommand{CommentId{"c-2"}}}},
         changedComments(server,
                         [](std::vector<Comment>& comments) {
                             // The braced list copies the first comment before the vector is
                             // overwritten, so reading from the vector being assigned is fine
                             // here.
                             comments = {comments[0], projectionComment("c-3", "new", 40)};
                         })},
        {"an added comment can be edited and removed before the server has it",
         {{AddCommentCommand{projectionComment("c-3", "new", 40)}},
          {UpdateCommentCommand{CommentId{"c-3"}, CommentText{"edited"}}},
          {AddCommentCommand{projectionComment("c-4", "kept", 50)}},
          {DeleteCommentCommand{CommentId{"c-3"}}}},
         changedComments(server,
                         [](std::vector<Comment>& comments) {
                             // Traced through: "c-3" is appended, its text edited, "c-4" appended
                             // after it, and "c-3" removed. The server's three comments followed
                             // by "c-4" remain.
                             comments.push_back(projectionComment("c-4", "kept", 50));
                         })},
        {"missing comments change nothing",
         {{UpdateCommentCommand{CommentId{"c-x"}, CommentText{"x"}}},
          {DeleteCommentCommand{CommentId{"c-x"}}}},
         server},
        {"commands on the task's own fields change nothing", taskCommands, server},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(applyPendingCommentMutations(server, pendingEntries(testCase.commands)),
                  CommentProjection(testCase.expected));
    }
}

PendingTaskPlacementMutation placementMoveOf(std::int64_t sequence, const char* listId,
                                             const char* key, const char* taskId = "t-1",
                                             const char* workspaceId = "w-1") {
    // The sequence number sits beside the entry, not in it. Placement orders by this number, so a
    // test may list moves in another order than they were made.
    return {PendingTaskPlacementMutation::Task{
        .sequence = sequence,
        .entry = pendingOnTask(
            {MoveTaskCommand{.listId = ListId{listId}, .provisionalOrderKey = OrderKey{key}}},
            taskId, workspaceId)}};
}

PendingTaskPlacementMutation placementListMutation(std::int64_t sequence, const char* listId,
                                                   ListMutationCommand command,
                                                   const char* workspaceId = "w-1") {
    // The list id is that of the list the command acts on; where the tasks go is part of the
    // command. The entry is queued and has an operation id apart from the one used for task
    // entries.
    return {PendingTaskPlacementMutation::List{
        .sequence = sequence,
        .entry = PendingOutboxEntry<ListMutation>(
            ListMutation{.command = std::move(command),
                         .listId = ListId{listId},
                         .localOperationId = LocalOperationId{"list-op"},
                         .workspaceId = WorkspaceId{workspaceId}},
            OutboxStatus::queued)}};
}

// A deletion of `listId` into `destination` naming the task "t-1" at `key` (after another task).
PendingTaskPlacementMutation placementListDeletion(std::int64_t sequence, const char* listId,
                                                   const char* destination, const char* key,
                                                   const char* workspaceId = "w-1") {
    // The task is named twice on purpose: the first order that names it decides, so the result
    // must show `key` and not "second". The order for "t-2" in front shows that the search goes by
    // task id and does not simply take the first element.
    return placementListMutation(
        sequence, listId,
        {DeleteListAndMoveTasksCommand{ListId{destination},
                                       {{OrderKey{"other"}, TaskId{"t-2"}},
                                        {OrderKey{key}, TaskId{"t-1"}},
                                        {OrderKey{"second"}, TaskId{"t-1"}}}}},
        workspaceId);
}

// Two separate numbers are compared. The placement revision chooses between the raw and the
// confirmed place, and the mutation sequence decides which pending moves are younger than the
// confirmation.
TEST(TaskMutationLogicTest, PlacementStartsFromTheNewerPlaceAndAddsYoungerMovesBySequence) {
    // With these values a raw place wins from revision 8 on, and a pending mutation counts from
    // sequence 11 on. A tie on either number goes to the confirmation.
    const ConfirmedTaskPlacement confirmed{.listId = ListId{"l-1"},
                                           .orderKey = OrderKey{"C"},
                                           .placementRevision = 7,
                                           .mutationSequence = 10};
    // The default revision is that of the confirmed place, because pending moves change the list
    // and key but not the revision.
    const auto placed = [](const char* listId, const char* key, std::int64_t revision = 7) {
        return TaskPlacement{ListId{listId}, OrderKey{key}, revision};
    };
    struct Case {
        const char* name;
        std::optional<TaskPlacement> raw;
        std::vector<PendingTaskPlacementMutation> pending;
        TaskPlacement expected;
    };
    // The case with two list deletions shows why sorting comes first. Sequence 11 moves the task
    // to "l-2" at "M", 12 deletes "l-2" and sends it to "l-6" at "E", and 13 deletes "l-1", where
    // the task no longer is. Run in the given order, the deletion of "l-1" would catch it first.
    // With two moves at sequence 11 the sort has to be stable, so that the one given last, "l-3",
    // stays last.
    const std::vector<Case> cases = {
        {"no raw place, nothing pending", std::nullopt, {}, placed("l-1", "C")},
        {"equal revisions keep the confirmed place", placed("l-2", "R"), {}, placed("l-1", "C")},
        {"a higher raw revision wins", placed("l-2", "R", 8), {}, placed("l-2", "R", 8)},
        {"a lower raw revision loses", placed("l-2", "R", 6), {}, placed("l-1", "C")},
        {"a move the confirmation holds is skipped",
         std::nullopt,
         {placementMoveOf(10, "l-2", "M")},
         placed("l-1", "C")},
        {"a younger move applies and keeps the raw revision",
         placed("l-2", "R", 8),
         {placementMoveOf(11, "l-3", "M")},
         placed("l-3", "M", 8)},
        {"the highest sequence decides though listed first",
         std::nullopt,
         {placementMoveOf(12, "l-3", "Last"), placementMoveOf(11, "l-2", "First")},
         placed("l-3", "Last")},
        {"equal sequences keep their given order",
         std::nullopt,
         {placementMoveOf(11, "l-2", "A"), placementMoveOf(11, "l-3", "B")},
         placed("l-3", "B")},
        {"moves of another task or workspace and other commands change nothing",
         std::nullopt,
         {placementMoveOf(11, "l-2", "M", "t-2"),
          placementMoveOf(12, "l-2", "M", "t-1", "w-2"),
          {PendingTaskPlacementMutation::Task{.sequence = 13,
                                              .entry = pendingOnTask(contentUpdate("x"))}}},
         placed("l-1", "C")},
        {"a deletion of the current list moves the task by its first order",
         std::nullopt,
         {placementListDeletion(11, "l-1", "l-5", "D")},
         placed("l-5", "D")},
        {"a deletion whose orders do not name the task changes nothing",
         std::nullopt,
         {placementListMutation(
             11, "l-1",
             {DeleteListAndMoveTasksCommand{ListId{"l-5"}, {{OrderKey{"other"}, TaskId{"t-2"}}}}})},
         placed("l-1", "C")},
        {"after a move into l-2 only a deletion of l-2 moves it further",
         std::nullopt,
         {placementListDeletion(13, "l-1", "l-5", "D"),
          placementListDeletion(12, "l-2", "l-6", "E"), placementMoveOf(11, "l-2", "M")},
         placed("l-6", "E")},
        {"deletions held by the confirmation, of another workspace or with the tasks are skipped",
         std::nullopt,
         {placementListDeletion(9, "l-1", "l-5", "D"),
          placementListDeletion(11, "l-1", "l-5", "D", "w-2"),
          placementListMutation(12, "l-1", {ListMutationCommand::DeleteListWithTasks{false}})},
         placed("l-1", "C")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Workspace and task are passed in because a place names neither, and pending mutations
        // are matched against both. A list deletion has to match the workspace too.
        EXPECT_EQ(projectTaskPlacement(WorkspaceId{"w-1"}, TaskId{"t-1"}, testCase.raw, confirmed,
                                       testCase.pending),
                  testCase.expected);
    }
}

// Wraps the placement rules around a whole task: the projected list and key are written into it,
// and the remaining fields, including title and subtasks, stay as they are.
TEST(TaskMutationLogicTest, AnAcknowledgedMoveReplacesOnlyTheTasksListAndKey) {
    const Task server = projectionServerTask();
    const ConfirmedTaskPlacement confirmed{.listId = ListId{"l-4"},
                                           .orderKey = OrderKey{"C"},
                                           .placementRevision = 7,
                                           .mutationSequence = 10};
    // Works on its own copy of the task, so the same server value can serve as input and as the
    // base of the expected result.
    const auto placedAt = [](Task task, const char* listId, const char* key) {
        task.listId = ListId{listId};
        task.orderKey = OrderKey{key};
        return task;
    };
    // Differs from the server task only in its id, so a different outcome can come only from how
    // pending moves are matched.
    const Task otherTask = changedTask(server, [](Task& task) { task.id = TaskId{"t-2"}; });
    const Task otherWorkspace =
        changedTask(server, [](Task& task) { task.workspaceId = WorkspaceId{"w-2"}; });
    struct Case {
        const char* name;
        std::optional<Task> task;
        std::optional<TaskPlacement> raw;
        std::vector<PendingTaskPlacementMutation> pending;
        std::optional<Task> expected;
    };
    // With "t-2", the move at 11 is for "t-1" and is passed over, and the one at 12 gives "l-5" at
    // "N". With the task in "w-2", the move made in "w-1" does not count, so the confirmed place
    // "l-4" at "C" remains. Without a task there is nothing to place, even when a move is pending.
    const std::vector<Case> cases = {
        {"no task stays none",
         std::nullopt,
         std::nullopt,
         {placementMoveOf(11, "l-2", "M")},
         std::nullopt},
        {"the confirmed place", server, std::nullopt, {}, placedAt(server, "l-4", "C")},
        {"a newer raw place",
         server,
         TaskPlacement{ListId{"l-3"}, OrderKey{"R"}, 8},
         {},
         placedAt(server, "l-3", "R")},
        {"a younger pending move of the task",
         server,
         std::nullopt,
         {placementMoveOf(11, "l-2", "M")},
         placedAt(server, "l-2", "M")},
        {"moves follow the task's own id",
         otherTask,
         std::nullopt,
         {placementMoveOf(11, "l-2", "M"), placementMoveOf(12, "l-5", "N", "t-2")},
         placedAt(otherTask, "l-5", "N")},
        {"moves follow the task's own workspace",
         otherWorkspace,
         std::nullopt,
         {placementMoveOf(11, "l-2", "M")},
         placedAt(otherWorkspace, "l-4", "C")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(
            applyAcknowledgedTaskMove(testCase.task, testCase.raw, confirmed, testCase.pending),
            testCase.expected);
        // Both functions must agree on every case, so a change to the rules of one has to be made
        // in the other as well.
        EXPECT_EQ(applyAcknowledgedTaskPlacement(testCase.task, testCase.raw, confirmed,
                                                 testCase.pending),
                  testCase.expected);
    }
}

}  // namespace
}  // namespace quorla::sync
