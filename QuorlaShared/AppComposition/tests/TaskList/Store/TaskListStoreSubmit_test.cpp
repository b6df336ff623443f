/*
 * Submits the composer's text and checks what is written, in which order, and what the composer,
 * the notice and the analytics show afterwards. A submission checks the title, finds the
 * destination list's rows, from the shown page or by a read, and commits CREATE_TASK. A due and
 * assignees follow as commits of their own, so either can fail while the task stays created. Most
 * checks look the commits up by position in the fake repository: 0 is the creation, and the
 * follow-ups come after it. The last test does the same over a local account database and looks at
 * the live rows and the outbox.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Domain/List/ListLogic.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountTaskQueryState;
using app_logic::ComposerQuickDueDay;
using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::TaskListRoute;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::readyRows;
using testing::TaskListStoreHarness;
using testing::taskOperation;
using Testing = testing::TaskListStoreTesting;
using Kinds = std::vector<std::string>;

std::vector<domain::List> twoLists() {
    return {listOf("L1", "a"), listOf("L2", "b")};
}

// An open row that also has a pinned time. It keeps an ordinary order key, so a test can give it a
// lower key than the open rows and see that the key is not taken as a neighbour for a new task.
domain::Task pinnedRow(const char* id, const char* orderKey, std::int64_t pinnedSeconds) {
    auto task = listRow(id, domain::TaskStatus::open, orderKey);
    task.pinnedAt = domain::Instant{pinnedSeconds, 0};
    return task;
}

// A started store over w1 (lists L1 and L2, members u and u2) showing L1, with analytics.
class TaskListStoreSubmitTest : public ::testing::Test {
protected:
    // Analytics are attached before the first selection. The page has to be ready before a test
    // submits, and the last check makes sure that the composer takes a submission from here on.
    void SetUp() override {
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        runtime::runToCompletion(store_->selectList("L1"));
        ASSERT_TRUE(runtime::runUntil([&] { return pageReady("L1"); }));
        ASSERT_TRUE(store_->composerAvailable());
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // A list without an entry counts as not ready, the same as one whose page is in another state.
    [[nodiscard]] bool pageReady(const char* listID) const {
        const auto found = store_->listPageStates().find(domain::ListId{listID});
        return found != store_->listPageStates().end() &&
               std::holds_alternative<TaskListPageState::Ready>(found->second.value);
    }
    // L1 shows `tasks`, as its query would deliver them.
    void showInL1(std::vector<domain::Task> tasks) {
        // Puts the rows into the store directly. What the fake account answers to a read stays as
        // it was, so a test that depends on a read has to change the account instead.
        TaskListStoreHarness::deliver(*store_, "L1", std::move(tasks));
    }
    // Today shown with its query ready.
    void showToday() {
        // Today's state is delivered after the switch, and the composer is then checked to be
        // available. No list page is shown now, so a submission has to read its destination list.
        store_->selectToday();
        Testing::receiveTodayState(*store_, readyRows({}));
        ASSERT_TRUE(store_->composerAvailable());
    }
    // Refused or accepted, a submission that has completed must leave the composer unfrozen, so
    // this is checked here for the tests that use the helper.
    void submit(std::string text) {
        store_->changeComposerText(std::move(text));
        runtime::runToCompletion(store_->submit());
        EXPECT_FALSE(store_->creating());
    }
    [[nodiscard]] app_logic::testing::FakeMutationRepository& repository() {
        return *harness_.opener.repository;
    }
    // The due a test expects is worked out at the harness clock's own time. The zone decides which
    // day is today: 16:00 UTC is already 01:00 of the next day in Tokyo.
    [[nodiscard]] app_logic::TaskListDueEnvironment environment() const {
        return {.deviceTimeZone = "Asia/Tokyo",
                .locale = "en",
                .nowMilliseconds = harness_.clock.nowMilliseconds()};
    }

    // u2 is a member besides the user, so that the tests have somebody else to assign. The harness
    // is declared before the store and is destroyed after it.
    TaskListStoreHarness harness_{memberAccount("w1", twoLists(), {"u", "u2"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
};

TEST_F(TaskListStoreSubmitTest, ATitleOfMoreThan200ScalarsIsRefusedBeforeAnythingIsWritten) {
    // One scalar over the limit. The refusal comes before the first commit, keeps the text for
    // correction and still records one creation event, marked as failed.
    submit(std::string(201, 'a'));

    EXPECT_EQ(store_->composerErrorCode(), "TASK_TITLE_TOO_LONG");
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::created, false)});
    EXPECT_EQ(repository().commitCount(), 0U);
    EXPECT_EQ(store_->composer().text, std::string(201, 'a'));

    // 200 two-byte scalars are 200, not 400; the title goes as typed.
    std::string accented;
    for (int index = 0; index < 200; ++index) {
        accented += "\u00e9";
    }
    submit(accented);
    EXPECT_EQ(store_->composerErrorCode(), std::nullopt);
    ASSERT_EQ(harness_.committedKinds(), Kinds{"CREATE_TASK"});
    // Position 0 is this submission, because the refused one before it committed nothing.
    EXPECT_EQ(repository().taskMutations.at(0).nextTask.title.value, accented);
    EXPECT_EQ(analytics_->events.back(), taskOperation(ProductTaskAction::created, true));
}

// The composer offers no submission of white space alone; submitted anyway, it is a missing title.
TEST_F(TaskListStoreSubmitTest, ATitleOfWhiteSpaceOnlyIsRefusedAsMissing) {
    // The second text is an ideographic space, a tab and a line feed, so the check for a blank
    // title has to know more than the ASCII space. The commit count is still zero after the second
    // round, and the text is left untouched in both.
    for (const std::string& text : {std::string("   "), std::string("\u3000\t\n")}) {
        submit(text);
        EXPECT_EQ(store_->composerErrorCode(), "TASK_TITLE_REQUIRED");
        EXPECT_EQ(repository().commitCount(), 0U);
        EXPECT_EQ(store_->composer().text, text);
    }
    EXPECT_EQ(analytics_->events.back(), taskOperation(ProductTaskAction::created, false));
}

// upper is the order key the new task must go before; it has none when no shown row is both open
// and unpinned. In the second case p1 has key a and done has key b, but neither counts, and o1
// with key c comes before o2 with key d although it is given later. The bound is therefore c.
TEST_F(TaskListStoreSubmitTest, TheNewTaskGoesAboveTheFirstOpenUnpinnedTaskAndBelowThePinned) {
    struct Case {
        const char* name;
        std::vector<domain::Task> shown;
        std::optional<domain::OrderKey> upper;
    };
    const std::vector<Case> cases{
        {"all pinned", {pinnedRow("p1", "b", 20), pinnedRow("p2", "a", 10)}, std::nullopt},
        {"pinned, completed and open",
         {pinnedRow("p1", "a", 10), listRow("done", domain::TaskStatus::completed, "b"),
          listRow("o2", domain::TaskStatus::open, "d"),
          listRow("o1", domain::TaskStatus::open, "c")},
         domain::OrderKey{"c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The repository is shared by the rounds, so it is emptied to make position 0 this round's
        // creation.
        repository().taskMutations.clear();
        showInL1(test.shown);

        submit("Milk");

        ASSERT_EQ(harness_.committedKinds(), Kinds{"CREATE_TASK"});
        const domain::Task& created = repository().taskMutations.at(0).nextTask;
        EXPECT_EQ(created.orderKey, *domain::ListLogic::createFractionalOrderKey(
                                        std::nullopt, test.upper, "new-task"));
        // The key alone does not prove the place, so the created task is ordered together with the
        // shown rows by the app's own ordering. Whatever then stands above it must be pinned or
        // not open.
        auto rows = test.shown;
        rows.push_back(created);
        const auto ordered = app_logic::TaskListReorderLogic::ordered(rows);
        const auto position = std::ranges::find_if(
            ordered, [](const domain::Task& task) { return task.id.value == "new-task"; });
        for (auto row = ordered.begin(); row != position; ++row) {
            EXPECT_TRUE(row->pinnedAt.has_value() || row->status != domain::TaskStatus::open)
                << row->id.value;
        }
        EXPECT_EQ(created.listId, domain::ListId{"L1"});
        EXPECT_EQ(created.workspaceId, domain::WorkspaceId{"w1"});
        EXPECT_EQ(created.createdByUserId, domain::UserId{"u"});
        EXPECT_EQ(store_->addedTaskID(), domain::TaskId{"new-task"});
        // The task is in the selected list and the column layout is not in use, so there is no
        // column to name.
        EXPECT_EQ(store_->addedTaskColumn(), std::nullopt);
        EXPECT_EQ(store_->composerDraft(), app_logic::TaskListComposerDraft::empty());
    }
}

TEST_F(TaskListStoreSubmitTest, OnTodayTheListIsReadAndTheTaskGetsTodaysQuickDue) {
    showToday();
    const auto reads = harness_.calls("observeInitialTaskList");
    const auto history = harness_.history.entries();
    // Worked out before the submission from the same clock the store uses. The test chooses no due
    // in the composer, so the one written must come from Today being shown.
    const auto today = app_logic::TaskListComposerLogic::quickDue(ComposerQuickDueDay::today,
                                                                  domain::Due{}, environment());
    ASSERT_TRUE(today);

    submit("Milk");

    // One read more: Today shows no page of the destination list, so its rows have to be fetched
    // before the new task gets an order key.
    EXPECT_EQ(harness_.calls("observeInitialTaskList"), reads + 1);
    ASSERT_EQ(harness_.committedKinds(), (Kinds{"CREATE_TASK", "UPDATE_TASK_SCHEDULE"}));
    const domain::Task& scheduled = repository().taskMutations.at(1).nextTask;
    EXPECT_EQ(scheduled.due, *today);
    EXPECT_TRUE(scheduled.reminders.empty());
    EXPECT_NE(harness_.history.entries(), history);
    EXPECT_EQ(store_->notice(), std::nullopt);
    // Shown: Today both when it began and now.
    EXPECT_EQ(store_->addedTaskID(), domain::TaskId{"new-task"});

    // A cleared due is no due: nothing is scheduled.
    Testing::receiveTodayState(*store_, readyRows({}));
    // Clearing is a choice of its own and wins over the due Today would otherwise give. The second
    // submission adds a single commit to the two before it.
    store_->clearComposerDue();
    submit("Bread");
    EXPECT_EQ(harness_.committedKinds(),
              (Kinds{"CREATE_TASK", "UPDATE_TASK_SCHEDULE", "CREATE_TASK"}));
}

// The numbers are commit positions: 0 is the creation, 1 the schedule and 2 the assignees. When
// both follow-ups fail, one notice speaks for the two. The composer is emptied in each case,
// because the task exists by then and submitting the same text again would make a second one.
TEST_F(TaskListStoreSubmitTest, FollowUpsThatFailRaiseOneNoticeAndTheComposerIsStillEmptied) {
    struct Case {
        const char* name;
        std::vector<std::size_t> failing;
        const char* notice;
    };
    const std::vector<Case> cases{
        {"schedule", {1}, "taskList.dueFailedMessage"},
        {"assignees", {2}, "taskList.assigneeFailedMessage"},
        {"both", {1, 2}, "taskList.dueAndAssigneeFailedMessage"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A harness for each case, since the failures are set by commit position and have to count
        // from an unused repository.
        TaskListStoreHarness harness{memberAccount("w1", twoLists(), {"u", "u2"})};
        const auto store = harness.makeStore();
        runtime::runToCompletion(store->selectList("L1"));
        ASSERT_TRUE(runtime::runUntil([&] { return store->composerAvailable(); }));
        for (const std::size_t index : test.failing) {
            harness.opener.repository->failCommit(
                index, local_db::LocalRepositoryWriteError::transactionFailed());
        }
        store->changeComposerText("Milk");
        store->selectComposerDue(ComposerQuickDueDay::tomorrow);
        store->toggleComposerAssignee("u2");

        runtime::runToCompletion(store->submit());

        // Refused commits are listed too. The assignees are therefore at position 2 even when the
        // schedule at position 1 was refused, and a failed schedule does not stop them from being
        // tried.
        EXPECT_EQ(harness.committedKinds(),
                  (Kinds{"CREATE_TASK", "UPDATE_TASK_SCHEDULE", "SET_TASK_ASSIGNEES"}));
        // The assignees go onto the task as created when its schedule was refused.
        const auto& assigned = harness.opener.repository->taskMutations.at(2).nextTask;
        EXPECT_EQ(assigned.assigneeUserIds, std::vector<domain::UserId>{{"u2"}});
        ASSERT_NE(store->notice(), std::nullopt);
        EXPECT_EQ(store->notice()->translationKey, test.notice);
        EXPECT_EQ(store->composerDraft(), app_logic::TaskListComposerDraft::empty());
        EXPECT_FALSE(store->creating());
        // TearDown reaches the fixture's harness alone, so this one's sleepers are cancelled here.
        harness.clock.cancelSleepers();
    }
}

TEST_F(TaskListStoreSubmitTest, ARefusedCreationKeepsTheComposerForAnotherAttempt) {
    // Position 0 is the creation itself. Nothing was made, so in contrast to a failed follow-up
    // the text and the assignee stay for another attempt, and no task is marked as added.
    repository().failCommit(0, local_db::LocalRepositoryWriteError::transactionFailed());
    store_->toggleComposerAssignee("u2");

    submit("Milk");

    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.createFailedMessage");
    EXPECT_EQ(store_->composer().text, "Milk");
    EXPECT_EQ(store_->composer().assigneeUserIds, std::vector<domain::UserId>{{"u2"}});
    EXPECT_EQ(store_->addedTaskID(), std::nullopt);
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::created, false)});
}

TEST_F(TaskListStoreSubmitTest, WhileTheListIsReadTheComposerIsFrozenAndAWorkspaceChangeRefuses) {
    showToday();
    harness_.opener.store->holdReads(true);
    // The number of reads started so far is also the position, counted from zero, of the next one.
    // After three reads the submission's own read is number 3, and release(held) below lets
    // exactly that one go.
    const auto held = harness_.opener.store->readsStarted();
    store_->changeComposerText("Milk");

    // The task is kept and not run to its end, since its read is held. Waiting until the read has
    // started makes sure that the submission is under way when the second text and the second
    // submission arrive; both are ignored.
    auto submitting = store_->submit();
    ASSERT_TRUE(runtime::runUntil([&] { return harness_.opener.store->readsStarted() > held; }));
    EXPECT_TRUE(store_->creating());
    store_->changeComposerText("Bread");
    runtime::runToCompletion(store_->submit());
    EXPECT_EQ(store_->composer().text, "Milk");

    // The account moves to w2 while the destination is read.
    harness_.opener.store->holdReads(false);
    harness_.opener.store->setTaskList(memberAccount("w2", {listOf("M1", "a", "w2")}, {"u"}));
    runtime::runToCompletion(harness_.controller->refreshLocalState());
    ASSERT_EQ(store_->ready()->workspace.id, domain::WorkspaceId{"w2"});
    harness_.opener.store->release(held);
    runtime::runToCompletion(std::move(submitting));

    EXPECT_FALSE(store_->creating());
    // The task was meant for a list of w1, so with w2 ready nothing is written and the user gets
    // the creation notice.
    EXPECT_EQ(repository().commitCount(), 0U);
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.createFailedMessage");
}

TEST_F(TaskListStoreSubmitTest, ATaskOfAListNotOnScreenIsNotMarkedAsAdded) {
    store_->selectComposerList("L2");
    ASSERT_EQ(store_->composerList()->id, domain::ListId{"L2"});
    // Reads answer for L2 now.
    harness_.opener.store->setTaskList(
        memberAccount("w1", {listOf("L2", "b"), listOf("L1", "a")}, {"u", "u2"},
                      {listRow("t", domain::TaskStatus::open, "m", "L2")}));

    submit("Milk");

    ASSERT_EQ(harness_.committedKinds(), Kinds{"CREATE_TASK"});
    const domain::Task& created = repository().taskMutations.at(0).nextTask;
    EXPECT_EQ(created.listId, domain::ListId{"L2"});
    EXPECT_EQ(created.orderKey, *domain::ListLogic::createFractionalOrderKey(
                                    std::nullopt, domain::OrderKey{"m"}, "new-task"));
    EXPECT_EQ(store_->addedTaskID(), std::nullopt);

    // As a visible column it is on screen, and the column is named.
    store_->setColumnLayoutActive(true);
    store_->setListColumnVisible(domain::ListId{"L2"}, true);
    store_->selectComposerList("L2");
    submit("Bread");
    EXPECT_EQ(store_->addedTaskID(), domain::TaskId{"new-task"});
    EXPECT_EQ(store_->addedTaskColumn(),
              std::optional(TaskListStore::Selection{TaskListRoute::List{"L2"}}));
}

// The text can still be changed during a batch selection, but the submission ends before the title
// check's outcome is recorded: there is no analytics event, while a refused title leaves a failed
// one.
TEST_F(TaskListStoreSubmitTest, NothingIsSubmittedWhileBatchSelecting) {
    Testing::setBatchSelecting(*store_, true);

    submit("Milk");

    EXPECT_EQ(repository().commitCount(), 0U);
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_EQ(store_->composer().text, "Milk");
}

// Over a real account database: the task, its due and its assignee reach the live list and the
// outbox as three writes.
TEST(TaskListStoreSubmitDatabaseTest,
     TheShownListShowsTheNewTaskFirstAndTheOutboxHoldsThreeWrites) {
    // The pinned row has key a and the open one key m. The new task goes before m, and the pinned
    // row stays above it because of its pinned time.
    auto pinned = app_logic::testing::testTask("pinned", "l1", "a");
    pinned.pinnedAt = domain::Instant{1700000000, 0};
    testing::LocalAccountFixture account(
        {listOf("l1", "a")}, {pinned, app_logic::testing::testTask("first", "l1", "m")});
    TaskListStoreHarness harness(account.controller());
    const auto store = harness.makeStore(false, false);
    // Empty while the list has no entry or its page is not ready, which is different from a ready
    // page without rows.
    const auto rows = [&store]() -> std::optional<std::vector<domain::Task>> {
        const auto found = store->listPageStates().find(domain::ListId{"l1"});
        if (found == store->listPageStates().end()) {
            return std::nullopt;
        }
        const auto* ready = std::get_if<TaskListPageState::Ready>(&found->second.value);
        return ready == nullptr ? std::nullopt : std::optional(testing::pageTasks(ready->tasks));
    };
    ASSERT_TRUE(
        runtime::runUntil([&] { return rows().has_value() && store->composerAvailable(); }));
    store->changeComposerText("Milk");
    store->selectComposerDue(ComposerQuickDueDay::tomorrow);
    store->toggleComposerAssignee(testing::kUserID);
    // Copied before the submission, which empties the composer.
    const auto due = store->composer().selectedDue;
    ASSERT_EQ(store->composer().assigneeUserIds, std::vector<domain::UserId>{{testing::kUserID}});

    runtime::runToCompletion(store->submit());

    // The create, its due and its assignees are written one after another: the rows show each.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto shown = rows();
        return shown && shown->size() == 3 &&
               std::ranges::any_of(*shown, [&due](const domain::Task& task) {
                   return task.id.value == "new-task" && !task.assigneeUserIds.empty() &&
                          std::optional(task.due) == due;
               });
    }));
    // The rows are put in display order first, so the comparison does not depend on the order in
    // which the page holds them.
    const auto ordered = app_logic::TaskListReorderLogic::ordered(*rows());
    EXPECT_EQ(testing::taskIDs(ordered), (std::vector<std::string>{"pinned", "new-task", "first"}));
    const domain::Task& created = ordered.at(1);
    EXPECT_EQ(std::optional(created.due), due);
    EXPECT_EQ(created.assigneeUserIds, std::vector<domain::UserId>{{testing::kUserID}});
    std::vector<std::string> kinds;
    // The outbox has to hold the creation ahead of the two changes to the same task, so the kinds
    // are compared in order and not just counted.
    for (const auto& entry : account.taskOutbox()) {
        kinds.push_back(entry.kind);
    }
    EXPECT_EQ(kinds, (Kinds{"CREATE_TASK", "UPDATE_TASK_SCHEDULE", "SET_TASK_ASSIGNEES"}));
    EXPECT_EQ(store->addedTaskID(), domain::TaskId{"new-task"});
}

}  // namespace
}  // namespace quorla::app_composition
