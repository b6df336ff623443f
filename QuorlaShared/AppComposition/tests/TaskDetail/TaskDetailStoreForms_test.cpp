/*
 * Checks how the store of one task holds drafts of its schedule, assignees and subtask texts, and
 * how it moves the task to another list. start() makes the first read; from then on the setters
 * write drafts, while before it they change nothing. The draft tests watch the signals, whether a
 * draft is dirty, and the time of the first edit that the commit deadline counts from. The move
 * tests compare the stored row with the store's own view and look at pending mutations, notices,
 * analytics events and whether the write queue is free again. The read-only test builds a harness
 * of its own for each cause.
 */
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/TaskDetail/TaskScheduleFormLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::TaskDetailCommitPoint;
using app_logic::testing::listOf;
using app_logic::testing::testTask;
using Users = std::unordered_set<domain::UserId>;

// 2024-01-01T09:00:00Z.
constexpr std::int64_t kDueSeconds = 1704099600;

// "t1" in "l2": due 2024-01-01 09:00 UTC repeating daily, a subtask "s1", assigned to the member
// "u1" and to "gone", who left the workspace.
domain::Task detailTask() {
    domain::Task task = testTask("t1", "l2");
    // UTC has no daylight saving shift, so the tests can get later and earlier due times by adding
    // whole days of 86400 seconds.
    task.due = domain::ScheduledDue{.at = {.seconds = kDueSeconds},
                                    .timeZone = domain::IanaTimeZone("UTC")};
    // The rule is saved with the task, which gives the recurrence tests a clean form to leave and
    // come back to.
    task.recurrence = domain::testing::dailyRule();
    task.subtasks = {domain::Subtask{.completed = false,
                                     .id = domain::SubtaskId{"s1"},
                                     .orderKey = domain::OrderKey{"a"},
                                     .text = domain::SubtaskText{"Step"},
                                     .textReadingJa = std::nullopt}};
    // "gone" is on the task without being a member, so the assignee tests can see that an edit
    // keeps such a user.
    task.assigneeUserIds = {domain::UserId{"u1"}, domain::UserId{"gone"}};
    return task;
}

// A store of "t1" over lists "l1", "l2" and "l3" of "w1"; "l1" holds "t2" and the pinned "t3",
// "l3" nothing.
class TaskDetailStoreFormsTest : public ::testing::Test {
protected:
    // Static because harness_'s initializer calls it while the fixture is still being built, when
    // no other member may be relied on.
    static std::vector<domain::Task> storedTasks() {
        domain::Task pinned = testTask("t3", "l1", "z");
        pinned.pinnedAt = domain::Instant{.seconds = kDueSeconds};
        return {detailTask(), testTask("t2", "l1", "m"), pinned};
    }

    // Each test calls this itself instead of the fixture doing it, because two tests need a store
    // that has not read its task yet.
    void start() { runtime::runToCompletion(store_->start()); }
    void run(QCoro::Task<void> operation) { runtime::runToCompletion(std::move(operation)); }

    // Asks the account's controller, not the store, so it shows the selection the whole account
    // sees. std::get throws unless the account is in its ready state, so call it only while a
    // workspace is shown.
    [[nodiscard]] std::string selectedListID() const {
        return std::get<local_db::LocalReadyTaskListState>(
                   harness_.account.controller()->state().local.value)
            .selectedList.id.value;
    }

    // True once a write asked now gets the queue.
    [[nodiscard]] bool writeQueueIsFree() {
        // The coroutine sets this through a reference and hands the queue back at once, so the
        // check leaves nothing locked. While another write holds the queue this stays false and
        // runUntil ends with false.
        bool granted = false;
        auto writing = runtime::spawn([&]() -> QCoro::Task<void> {
            co_await store_->beginTaskWrite();
            granted = true;
            store_->endTaskWrite();
        });
        return runtime::runUntil([&] { return granted; });
    }

    // Must stay declared before store_, whose initializer uses it; the reverse order of
    // destruction then also drops the fixture's hold on the store before the harness goes.
    testing::TaskDetailStoreHarness harness_{
        {listOf("l1", "a"), listOf("l2", "b"), listOf("l3", "c")}, storedTasks()};
    std::shared_ptr<TaskDetailStore> store_ = harness_.makeStore("l2", "w1");
};

// start() is not called, so the store has no task to draft against. Each setter below gets a value
// that differs from the empty form, and the getters must still answer with the empty form.
TEST_F(TaskDetailStoreFormsTest, FormsSetBeforeTheFirstReadChangeNothingAndArmNothing) {
    QSignalSpy schedule(store_.get(), &TaskDetailStore::scheduleDraftChanged);
    QSignalSpy assignees(store_.get(), &TaskDetailStore::assigneeDraftChanged);
    QSignalSpy subtaskEdits(store_.get(), &TaskDetailStore::subtaskEditDraftsChanged);
    auto fields = store_->scheduleFields();
    fields.enabled = true;
    auto recurrence = store_->recurrenceFields();
    recurrence.every = 3;

    store_->setScheduleFields(fields);
    store_->setRecurrenceFields(recurrence);
    store_->setRelativeDueFields({.enabled = true, .daysAfterAppearance = 2, .time = "10:00"});
    store_->setSubtaskEditDraft("Edited", domain::SubtaskId{"s1"});
    store_->confirmAssignees({"u1"});
    store_->toggleAssignee("u1");

    EXPECT_EQ(store_->scheduleDraft(), std::nullopt);
    EXPECT_EQ(store_->assigneeDraft(), std::nullopt);
    // The form of a store without a task is off, 0 days and 09:00; the 2 days and 10:00 set above
    // have left no trace.
    EXPECT_EQ(store_->relativeDueFields(),
              (app_logic::TaskRecurrenceDueFields{
                  .enabled = false, .daysAfterAppearance = 0, .time = "09:00"}));
    EXPECT_EQ(store_->recurrencePreview("en"), std::vector<std::string>{});
    // Counts are never negative, so a sum of 0 means that none of the three signals was sent.
    EXPECT_EQ(schedule.count() + assignees.count() + subtaskEdits.count(), 0);
    EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds, std::nullopt);
}

TEST_F(TaskDetailStoreFormsTest, TurningTheRelativeDueOffDropsTheDraftedReminders) {
    start();
    auto fields = store_->scheduleFields();
    fields.reminderOffsetsSeconds = {600, 3600};
    store_->setScheduleFields(fields);
    const double firstEdit = harness_.account.clock()->nowMilliseconds();
    // One second passes between the edits, so a deadline restarted by a later edit would read
    // firstEdit + 1000 below.
    harness_.account.clock()->advanceBy(1000);

    // Turning the relative due on keeps 600 and 3600. That shows the loss further down comes from
    // turning it off and not from just any call of this setter.
    store_->setRelativeDueFields({.enabled = true, .daysAfterAppearance = 1, .time = "08:00"});
    EXPECT_EQ(store_->scheduleFields().reminderOffsetsSeconds,
              (std::vector<std::int64_t>{600, 3600}));

    store_->setRelativeDueFields({.enabled = false, .daysAfterAppearance = 1, .time = "08:00"});
    EXPECT_EQ(store_->scheduleFields().reminderOffsetsSeconds, std::vector<std::int64_t>{});
    EXPECT_EQ(store_->relativeDueFields().enabled, false);
    // The deadline still counts from the reminder edit, the first of the three, so a run of edits
    // cannot keep pushing the commit back.
    EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds, firstEdit);
}

TEST_F(TaskDetailStoreFormsTest, RecurrenceFieldsBackToTheSavedRuleTakeTheSavedRulesForm) {
    start();
    const auto saved = store_->recurrenceFields();
    ASSERT_EQ(saved.kind, app_logic::TaskRecurrenceKind::scheduledDaily);
    auto everyOtherDay = saved;
    everyOtherDay.every = 2;
    store_->setRecurrenceFields(everyOtherDay);
    // The draft has to be dirty first, or finding it clean at the end would prove nothing.
    ASSERT_TRUE(store_->scheduleDraft()->isDirty());

    // The form differs from the saved one in its date alone, which a daily rule does not use. The
    // store sees the saved rule in it and puts back the saved form whole, so the date does not
    // stay at 2031-05-06.
    auto backWithAnotherDate = saved;
    backWithAnotherDate.date = "2031-05-06";
    store_->setRecurrenceFields(backWithAnotherDate);

    EXPECT_EQ(store_->recurrenceFields(), saved);
    EXPECT_FALSE(store_->scheduleDraft()->isDirty());
}

TEST_F(TaskDetailStoreFormsTest, ThePreviewFormatsTheDraftedAppearancesInTheDisplayZone) {
    start();
    // Builds the expected text with the formatter itself, so the test pins the dates and not their
    // wording. The argument counts days from the due: 0 is 2024-01-01 and -46 is 2023-11-16, both
    // at 09:00 UTC.
    const auto appearance = [](std::int64_t day) {
        return app_logic::TaskScheduleFormLogic::formatDue(
                   domain::ScheduledDue{.at = {.seconds = kDueSeconds + day * 86400},
                                        .timeZone = domain::IanaTimeZone("UTC")},
                   "en", "UTC")
            ->primary.value();
    };
    // An interval of 2 makes this an edited rule. Today's 09:00 has passed, so its first
    // appearance is 2023-11-16, 46 days before the due, and the fifth is 2023-11-24, 38 days
    // before it.
    auto everyOtherDay = store_->recurrenceFields();
    everyOtherDay.every = 2;

    // The saved daily rule counts from the task's due and not from today, which gives the five
    // days from 2024-01-01 to 2024-01-05.
    EXPECT_EQ(
        store_->recurrencePreview("en"),
        (std::vector{appearance(0), appearance(1), appearance(2), appearance(3), appearance(4)}));
    // A form that still means the saved rule is previewed from the saved due as well, whatever its
    // date field says.
    auto savedWithAnotherDate = store_->recurrenceFields();
    savedWithAnotherDate.date = "2031-05-06";
    EXPECT_EQ(store_->recurrencePreview(savedWithAnotherDate, "en"),
              store_->recurrencePreview("en"));
    // An edited rule starts today, 2023-11-14, after whose 09:00 the clock reads.
    EXPECT_EQ(store_->recurrencePreview(everyOtherDay, "en"),
              (std::vector{appearance(-46), appearance(-44), appearance(-42), appearance(-40),
                           appearance(-38)}));
    // Previewing a form passed as an argument must not store it: the every-other-day form was
    // never set on the store.
    EXPECT_FALSE(store_->scheduleDraft()->isDirty());

    auto none = store_->recurrenceFields();
    none.kind = app_logic::TaskRecurrenceKind::none;
    EXPECT_EQ(store_->recurrencePreview(none, "en"), std::vector<std::string>{});
    // With a clock that reads NaN there is no today to work from, and the preview is empty instead
    // of holding made-up dates.
    harness_.nowOverride = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(store_->recurrencePreview("en"), std::vector<std::string>{});
}

TEST_F(TaskDetailStoreFormsTest, AnInvalidRecurrenceIsReportedWhereTheCommitPointReportsIt) {
    struct Case {
        const char* name;
        TaskDetailCommitPoint point;
        // The keys in the order they are raised; an empty list means that this commit point stays
        // silent.
        std::vector<std::string> notices;
    };
    // At all three points the invalid draft stays unsaved. They differ in the notice: closing the
    // schedule editor raises one, while the deadline and the background raise none.
    const std::vector<Case> cases{
        {"the schedule editor closes",
         {TaskDetailCommitPoint::EditorClosed{app_logic::TaskDetailDraftGroup::schedule}},
         {"scheduleInvalidMessage"}},
        {"the deadline passes", {TaskDetailCommitPoint::MaxWait{}}, {}},
        {"the application goes to the background", {TaskDetailCommitPoint::Background{}}, {}},
    };
    start();
    auto invalid = store_->recurrenceFields();
    // Hour 25 is past the last hour of a day, so the form cannot become a rule.
    invalid.time = "25:00";
    store_->setRecurrenceFields(invalid);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one harness, so a notice left from the row before would be counted again
        // here.
        harness_.notices.clear();

        run(store_->commit(row.point));

        EXPECT_EQ(harness_.noticeKeys(), row.notices);
        // The draft outlives the refused commit, so the input is not lost and the next row starts
        // from the same invalid form.
        EXPECT_TRUE(store_->scheduleDraft()->isDirty());
        EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);
    }
}

TEST_F(TaskDetailStoreFormsTest, SubtaskEditDraftsOnlyForSubtasksOfTheTask) {
    start();
    QSignalSpy edits(store_.get(), &TaskDetailStore::subtaskEditDraftsChanged);

    // "s9" is not a subtask of the task. The call after it names no subtask, which means the one
    // open for editing, and none is open. Both are dropped without a signal or a deadline.
    store_->setSubtaskEditDraft("Nowhere", domain::SubtaskId{"s9"});
    store_->setSubtaskEditDraft("While not editing");
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(store_->commitDeadline().firstEditMilliseconds, std::nullopt);

    store_->setSubtaskEditDraft("Step two", domain::SubtaskId{"s1"});
    // Setting the same text again is no change, so the two calls give one signal.
    store_->setSubtaskEditDraft("Step two", domain::SubtaskId{"s1"});

    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(store_->subtaskEditDraft(domain::SubtaskId{"s1"}), "Step two");
    EXPECT_TRUE(store_->hasUncommittedChanges());
    EXPECT_TRUE(store_->commitDeadline().firstEditMilliseconds.has_value());
}

TEST_F(TaskDetailStoreFormsTest, AssigneeChoicesChangeOnlyMembers) {
    start();
    ASSERT_EQ(store_->assigneeDraft()->draft, (Users{{"u1"}, {"gone"}}));

    // The confirmed set decides about members only. "u1" is missing from it and goes, while "gone"
    // cannot be chosen and therefore stays.
    store_->confirmAssignees({});
    EXPECT_EQ(store_->assigneeDraft()->draft, (Users{{"gone"}}));
    // "u1" comes back, "gone" had stayed, and "stranger" is dropped as no member. That is the
    // saved set again, so the draft is clean.
    store_->confirmAssignees({"u1", "gone", "stranger"});
    EXPECT_EQ(store_->assigneeDraft()->draft, (Users{{"u1"}, {"gone"}}));
    EXPECT_FALSE(store_->assigneeDraft()->isDirty());

    // A toggle of a non-member does nothing either way: "stranger" is not added and "gone" is not
    // removed.
    store_->toggleAssignee("stranger");
    store_->toggleAssignee("gone");
    EXPECT_EQ(store_->assigneeDraft()->draft, (Users{{"u1"}, {"gone"}}));

    store_->toggleAssignee("u1");
    EXPECT_EQ(store_->assigneeDraft()->draft, (Users{{"gone"}}));
    EXPECT_TRUE(store_->assigneeDraft()->isDirty());
    store_->toggleAssignee("u1");
    EXPECT_FALSE(store_->assigneeDraft()->isDirty());
    // The draft is back at the saved set, yet the time of the first edit is still there: undoing
    // an edit by hand does not clear the deadline.
    EXPECT_TRUE(store_->commitDeadline().firstEditMilliseconds.has_value());
}

// What the forms of a detail hold, to see that an edit changed none of it.
struct FormState {
    std::optional<TaskDetailStore::ScheduleDraft> schedule;
    std::optional<TaskDetailStore::AssigneeDraft> assignees;
    std::unordered_map<domain::SubtaskId, std::string> subtaskEdits;
    std::optional<app_logic::TaskDetailAutosaveState> content;
    std::optional<double> firstEdit;

    // The members are values, so the state taken before an edit does not change along with the
    // store.
    static FormState of(const TaskDetailStore& store) {
        return {.schedule = store.scheduleDraft(),
                .assignees = store.assigneeDraft(),
                .subtaskEdits = store.subtaskEditDrafts(),
                .content = store.autosave(),
                .firstEdit = store.commitDeadline().firstEditMilliseconds};
    }
};

// Uses EXPECT and not ASSERT, so one run names all the parts that an edit changed.
void expectUnchanged(const FormState& before, const FormState& after) {
    EXPECT_EQ(after.schedule, before.schedule) << "the schedule draft";
    EXPECT_EQ(after.assignees, before.assignees) << "the assignee draft";
    EXPECT_EQ(after.subtaskEdits, before.subtaskEdits) << "the subtask edits";
    EXPECT_EQ(after.content, before.content) << "the title and note";
    EXPECT_EQ(after.firstEdit, before.firstEdit) << "the commit deadline";
}

TEST(TaskDetailStoreReadOnlyFormsTest, EveryFormEditIsRefusedWhileTheDetailIsReadOnly) {
    struct Cause {
        const char* name;
        // Gets the harness as well, because one cause acts through the store and the other through
        // the account. A failed ASSERT in here leaves only the lambda, which is why the test
        // checks isReadOnly() again afterwards.
        std::function<void(testing::TaskDetailStoreHarness&, TaskDetailStore&)> apply;
    };
    const Cause causes[] = {
        {"the task deleted",
         [](testing::TaskDetailStoreHarness&, TaskDetailStore& store) {
             runtime::runToCompletion(store.remove());
             // Waits for the store itself to show no task, which is the state the edits below have
             // to meet.
             ASSERT_TRUE(runtime::runUntil([&] { return !store.task(); }));
         }},
        // "t1" lives in "l2", the second list: a limit of one list locks it.
        {"its list past the workspace's list limit",
         [](testing::TaskDetailStoreHarness& harness, TaskDetailStore& store) {
             domain::WorkspaceLimits limits;
             limits.values.emplace("workspaceListCountLimit",
                                   domain::WorkspaceLimitValue::finite(1));
             harness.account.receiveWorkspaceFigures(0, limits);
             // The limits reach the store through its observed state, so the edits must wait until
             // that state holds the same limits.
             ASSERT_TRUE(runtime::runUntil([&] {
                 return store.ready() != nullptr &&
                        store.ready()->workspaceFigures.limits == limits;
             }));
         }},
    };
    struct Edit {
        const char* name;
        std::function<void(TaskDetailStore&)> apply;
    };
    // Taken by a writable store, these would show in FormState: toggling "u1", for one, would
    // leave "gone" alone in the assignee draft.
    const Edit edits[] = {
        {"the schedule's fields",
         [](TaskDetailStore& store) {
             auto fields = store.scheduleFields();
             fields.reminderOffsetsSeconds = {600};
             store.setScheduleFields(fields);
         }},
        {"the recurrence",
         [](TaskDetailStore& store) {
             auto fields = store.recurrenceFields();
             fields.every = 3;
             store.setRecurrenceFields(fields);
         }},
        {"the relative due",
         [](TaskDetailStore& store) {
             store.setRelativeDueFields(
                 {.enabled = true, .daysAfterAppearance = 2, .time = "10:00"});
         }},
        {"a subtask's text",
         [](TaskDetailStore& store) {
             store.setSubtaskEditDraft("Edited", domain::SubtaskId{"s1"});
         }},
        {"the confirmed assignees", [](TaskDetailStore& store) { store.confirmAssignees({}); }},
        {"one assignee toggled", [](TaskDetailStore& store) { store.toggleAssignee("u1"); }},
        {"the title", [](TaskDetailStore& store) { store.setTitle("Edited"); }},
        {"the note", [](TaskDetailStore& store) { store.setNote("Edited"); }},
    };
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        // Neither cause is undone, so each needs a fresh account and store.
        testing::TaskDetailStoreHarness harness{
            {listOf("l1", "a"), listOf("l2", "b"), listOf("l3", "c")}, {detailTask()}};
        const auto store = harness.makeStore("l2", "w1");
        runtime::runToCompletion(store->start());
        // The detail is writable before the cause, so it is the cause that makes it read-only.
        ASSERT_FALSE(store->isReadOnly());
        cause.apply(harness, *store);
        ASSERT_TRUE(store->isReadOnly());
        // Without this the comparisons could pass on empty values, since two empty optionals are
        // equal.
        ASSERT_TRUE(store->scheduleDraft() && store->assigneeDraft() && store->autosave())
            << "the drafts the detail showed stay";

        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.name);
            // Taken again before each edit, so a difference belongs to the edit named in the trace
            // and not to an earlier one.
            const FormState before = FormState::of(*store);

            edit.apply(*store);

            expectUnchanged(before, FormState::of(*store));
        }
    }
}

TEST_F(TaskDetailStoreFormsTest, AMoveToTheTasksOwnOrAnUnknownListEndsSilently) {
    start();
    // The task's own list, an id that no list has, and an empty id.
    for (const char* list : {"l2", "x9", ""}) {
        SCOPED_TRACE(list);

        run(store_->moveToList(list));

        EXPECT_EQ(harness_.account.storedTask("t1")->listId.value, "l2");
        EXPECT_TRUE(harness_.notices.empty());
        EXPECT_TRUE(harness_.analytics->events.empty());
        // Also guards the next pass: a move that ended without giving the queue back would leave
        // the following write waiting.
        EXPECT_TRUE(writeQueueIsFree());
    }
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 0U);
}

// The account already stores "t1" in "l2", but without start() the store has not read it and so
// has nothing to move.
TEST_F(TaskDetailStoreFormsTest, AMoveBeforeTheTaskIsKnownEndsSilently) {
    run(store_->moveToList("l3"));

    EXPECT_EQ(harness_.account.storedTask("t1")->listId.value, "l2");
    EXPECT_TRUE(harness_.notices.empty());
    EXPECT_TRUE(writeQueueIsFree());
}

TEST_F(TaskDetailStoreFormsTest, AMoveToAnEmptyListPlacesTheTaskThereAndSelectsIt) {
    start();

    run(store_->moveToList("l3"));

    // The stored row, the store's copy and the account's selection are separate states, and a
    // finished move has to bring all three to "l3".
    EXPECT_EQ(harness_.account.storedTask("t1")->listId.value, "l3");
    EXPECT_EQ(store_->task()->listId.value, "l3");
    EXPECT_EQ(selectedListID(), "l3");
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 1U);
    EXPECT_EQ(harness_.analytics->events,
              (std::vector{app_logic::ProductEvent{app_logic::ProductEvent::TaskOperationCompleted{
                  .action = app_logic::ProductTaskAction::updated,
                  .result = app_logic::ProductOperationResult::succeeded}}}));
    EXPECT_TRUE(harness_.notices.empty());
    EXPECT_TRUE(writeQueueIsFree());
}

TEST_F(TaskDetailStoreFormsTest, TwoMovesRunInTurnAndTheLastPutsTheTaskAtTheEndOfItsList) {
    start();

    // Neither move is awaited before the other is asked for, so their order rests on the write
    // queue.
    auto first = runtime::spawn([this] { return store_->moveToList("l3"); });
    auto second = runtime::spawn([this] { return store_->moveToList("l1"); });
    ASSERT_TRUE(runtime::runUntil([&] { return selectedListID() == "l1" && writeQueueIsFree(); }));
    runtime::finishOffloadedWork();

    std::vector<domain::Task> inList;
    // Collected as "t1", "t2", "t3", so the expected order can come only from ordered(): the
    // pinned "t3" first, then "t2", then the newly moved "t1".
    for (const char* id : {"t1", "t2", "t3"}) {
        inList.push_back(*harness_.account.storedTask(id));
    }
    const auto shown = app_logic::TaskListReorderLogic::ordered(inList);
    std::vector<std::string> ids;
    for (const domain::Task& task : shown) {
        ids.push_back(task.id.value);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"t3", "t2", "t1"}));
    EXPECT_EQ(store_->task()->listId.value, "l1");
    // One mutation for each move: the first is neither dropped nor merged into the second.
    EXPECT_EQ(harness_.account.pendingTaskMutations(), 2U);
    EXPECT_TRUE(harness_.notices.empty());
}

TEST_F(TaskDetailStoreFormsTest, AFailedReadRaisesOneNoticeAndReleasesTheQueue) {
    start();

    // The account goes away while the destination is being read: the move runs at once up to
    // the read, and the disconnection changes the account before the read ends.
    auto moving = store_->moveToList("l3");
    runtime::runToCompletion(harness_.account.controller()->disconnect());
    ASSERT_TRUE(runtime::runUntil([&] { return moving.isReady(); }));

    EXPECT_EQ(harness_.noticeKeys(), std::vector<std::string>{"childFailedMessage"});
    EXPECT_TRUE(store_->notice()->isError);
    // A failed read ends the move before anything is written or counted as a success, and the
    // queue has to be released on this path too.
    EXPECT_EQ(harness_.account.storedTask("t1")->listId.value, "l2");
    EXPECT_TRUE(harness_.analytics->events.empty());
    EXPECT_TRUE(writeQueueIsFree());
}

}  // namespace
}  // namespace quorla::app_composition
