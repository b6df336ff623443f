/*
 * Checks how the task list store puts a task's due on today or tomorrow in one call, and how it
 * clears one. A test delivers a row to list L1, runs the operation to completion, then looks at
 * the task handed to the fake repository, the notice in the store and the recorded analytics
 * events. Expected times are worked out from one Berlin midnight, while the harness's fake clock
 * decides what "now" is. Refusals are covered too: a repeating task, a failed commit and an
 * unknown id.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_composition {
namespace {

using app_logic::ProductEvent;
using app_logic::ProductTaskAction;
using app_logic::QuickDueDay;
using app_logic::testing::listOf;
using testing::listRow;
using testing::memberAccount;
using testing::TaskListStoreHarness;
using testing::taskOperation;

// 2025-06-02 00:00 in Berlin (22:00 UTC the day before), in seconds.
constexpr std::int64_t kBerlinMidnight = 1748815200;

// Takes a day as 86400 seconds, which holds here because Berlin changes no clocks in early June.
// For example, berlin(9, 0, 1) is 1748815200 + 86400 + 32400 = 1748934000.
std::int64_t berlin(int hour, int minute, int dayOffset = 0) {
    return kBerlinMidnight + dayOffset * 86400 + hour * 3600 + minute * 60;
}

domain::Due berlinDue(std::int64_t seconds) {
    return domain::ScheduledDue{.at = {.seconds = seconds},
                                .timeZone = domain::IanaTimeZone("Europe/Berlin")};
}

domain::Reminder reminder(const char* id, std::uint32_t offset) {
    return domain::Reminder{.id = domain::ReminderId{id},
                            .offsetSecondsBeforeDue = domain::ReminderOffsetSeconds{offset}};
}

// A started store over w1 showing L1, in Berlin, the row's task readable.
class TaskListStoreQuickDueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the store is made, so the store already starts in the zone the expected times
        // use.
        harness_.zoneSource->set("Europe/Berlin");
        store_ = harness_.makeStore();
        store_->setAnalytics(analytics_);
        ASSERT_TRUE(harness_.showList(*store_, "L1"));
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    void show(const domain::Task& task) { TaskListStoreHarness::deliver(*store_, "L1", {task}); }
    // Reads the last commit, so at least one must have been made: back() on an empty vector is
    // undefined.
    [[nodiscard]] const domain::Task& saved() const {
        return harness_.opener.repository->taskMutations.back().nextTask;
    }
    [[nodiscard]] std::size_t commits() const {
        return harness_.opener.repository->taskMutations.size();
    }

    // Declared before store_, which is made from it, so the store is destroyed first.
    TaskListStoreHarness harness_{memberAccount("w1", {listOf("L1", "a")}, {"u"})};
    std::unique_ptr<TaskListStore> store_;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics_ =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
};

// At 07:40 the next full hour is 8:00, which is raised to 9:00. At 10:20 it is 11:00, or
// 1748815200 + 11 * 3600 = 1748854800. At 23:10 it would be midnight, already the next day, so
// 23:59 is taken. Tomorrow, asked at the same 23:10, gives 9:00 a day later.
TEST_F(TaskListStoreQuickDueTest, TodayIsTheNextFullHourFromNineToMidnightAndTomorrowAtNine) {
    struct Case {
        const char* name;
        std::int64_t now;
        QuickDueDay day;
        std::int64_t due;
    };
    // In the clock's order: the fake clock does not go back.
    const std::vector<Case> cases{
        {"07:40", berlin(7, 40), QuickDueDay::today, berlin(9, 0)},
        {"10:20", berlin(10, 20), QuickDueDay::today, 1748854800},
        {"23:10", berlin(23, 10), QuickDueDay::today, berlin(23, 59)},
        {"tomorrow", berlin(23, 10), QuickDueDay::tomorrow, berlin(9, 0, 1)},
    };
    auto undated = listRow("t1");
    // Without a due there is no time of day to keep, so the result comes from the clock alone.
    undated.due = domain::NoDue{};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        harness_.clock.setNowMilliseconds(static_cast<double>(test.now) * 1000);
        // The new cut-off opens the column again; the row is shown once its result is in.
        store_->refreshClock();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
        show(undated);

        runtime::runToCompletion(store_->quickDue("t1", test.day));

        EXPECT_EQ(saved().due, berlinDue(test.due));
        EXPECT_EQ(store_->notice(), std::nullopt);
    }
    EXPECT_EQ(analytics_->events.back(), taskOperation(ProductTaskAction::updated, true));
}

// The due moves from 14:30 in seven days to 14:30 today, where an undated task at 10:20 would get
// 11:00. Reminders are offsets before the due (600 and 3600 seconds), so they stay right without
// being rewritten.
TEST_F(TaskListStoreQuickDueTest, ADueNextWeekKeepsItsTimeAndItsRemindersAndIsRemembered) {
    auto task = listRow("t1");
    task.due = berlinDue(berlin(14, 30, 7));
    task.reminders = {reminder("r1", 600), reminder("r2", 3600)};
    show(task);
    harness_.clock.setNowMilliseconds(static_cast<double>(berlin(10, 20)) * 1000);
    const auto history = harness_.history.entries();

    runtime::runToCompletion(store_->quickDue("t1", QuickDueDay::today));

    EXPECT_EQ(saved().due, berlinDue(berlin(14, 30)));
    EXPECT_EQ(saved().reminders, task.reminders);
    EXPECT_NE(harness_.history.entries(), history);
}

// Reminders count back from a due, so they have to go with it. Setting a due changes the history,
// clearing one must not.
TEST_F(TaskListStoreQuickDueTest, ClearingDropsTheDueAndTheRemindersAndLeavesTheHistory) {
    auto task = listRow("t1");
    task.due = berlinDue(berlin(14, 30, 7));
    task.reminders = {reminder("r1", 600), reminder("r2", 3600)};
    show(task);
    const auto history = harness_.history.entries();

    runtime::runToCompletion(store_->clearDue("t1"));

    EXPECT_EQ(saved().due, domain::Due{domain::NoDue{}});
    EXPECT_TRUE(saved().reminders.empty());
    EXPECT_EQ(saved().recurrence, std::nullopt);
    EXPECT_EQ(harness_.history.entries(), history);
    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, true)});
}

TEST_F(TaskListStoreQuickDueTest, ARepeatingTaskIsRefusedWithoutASaveOrAReport) {
    auto task = listRow("t1");
    task.due = berlinDue(berlin(9, 0, 1));
    task.recurrence = domain::testing::dailyRule();
    show(task);

    runtime::runToCompletion(store_->quickDue("t1", QuickDueDay::today));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.dueFailedMessage");
    // Cleared so that the notice checked next can only come from clearDue, which raises the same
    // key.
    store_->clearNotice();
    runtime::runToCompletion(store_->clearDue("t1"));
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.dueFailedMessage");

    EXPECT_EQ(commits(), 0U);
    EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(TaskListStoreQuickDueTest, ARefusedSaveIsReportedAndANoticeEvenWithoutAReporter) {
    show(listRow("t1"));
    // The first argument is the commit's zero-based position. The refused quickDue save is 0 and
    // still counts, so the clearDue save further down is 1.
    harness_.opener.repository->failCommit(
        0, local_db::LocalRepositoryWriteError::transactionFailed());
    const auto history = harness_.history.entries();

    runtime::runToCompletion(store_->quickDue("t1", QuickDueDay::tomorrow));

    EXPECT_EQ(analytics_->events,
              std::vector<ProductEvent>{taskOperation(ProductTaskAction::updated, false)});
    ASSERT_NE(store_->notice(), std::nullopt);
    EXPECT_EQ(store_->notice()->translationKey, "taskList.dueFailedMessage");
    EXPECT_EQ(harness_.history.entries(), history);

    // With no analytics set, a refused save must still end in a notice.
    store_->setAnalytics(nullptr);
    store_->clearNotice();
    harness_.opener.repository->failCommit(
        1, local_db::LocalRepositoryWriteError::transactionFailed());
    runtime::runToCompletion(store_->clearDue("t1"));
    ASSERT_NE(store_->notice(), std::nullopt);

    // An unknown task is nothing at all.
    store_->clearNotice();
    runtime::runToCompletion(store_->quickDue("missing", QuickDueDay::today));
    EXPECT_EQ(store_->notice(), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_composition
