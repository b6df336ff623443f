/*
 * Checks how WatchTaskSnapshot::build turns a database read into the snapshot for the watch. Each
 * workspace gets a Today source first and then one source per list, each cut to 50 rows. Today
 * first takes candidates due by the end of the day, in Today order, and then fills up with
 * upcoming ones by inclusion time. A row's position counts the full Today order and not its place
 * in the source, so several tests check both. The dues are set in seconds around kWatchDayEnd, the
 * end of the day in UTC.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/testing/Watch/WatchSnapshotFixtures.h"
#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"
#include "Domain/Task/TaskStatus.h"

namespace quorla::app_logic {
namespace watch_snapshot_build_test {

using testing::database;
using testing::dueAt;
using testing::kWatchDayEnd;
using testing::kWatchNow;
using testing::watchRowIDs;
using testing::watchUuid;
using testing::widgetList;
using testing::widgetTask;
using testing::workspaceSnapshot;

// t-000, t-001, ...: ids whose order keys follow the numbers.
std::string numbered(int index) {
    // Padding to three digits makes text order follow the numbers: t-007 sorts before t-010,
    // whereas t-10 would sort before t-7. The index must stay below 1000, since a fourth digit
    // would make the unsigned pad length wrap around.
    std::string digits = std::to_string(index);
    return "t-" + std::string(3 - digits.size(), '0') + digits;
}

// Leaves acknowledged IDs, Today lists and receipts empty and declares creation support, for tests
// that look at the sources. An unknown zone name leaves build without an end of day.
WatchTaskSnapshot buildOf(const std::optional<local_db::WidgetDatabaseSnapshot>& read,
                          const std::string& zone = "UTC") {
    return WatchTaskSnapshot::build(read, kWatchNow, zone, {}, {}, {}, true);
}

// The reference points into the snapshot, so the argument has to outlive it and should be a named
// variable. The at calls throw if there is no workspace or source.
const WatchTaskSource& todayOf(const WatchTaskSnapshot& snapshot) {
    return snapshot.workspaces.at(0).sources.at(0);
}

TEST(WatchTaskSnapshotBuildTest, WithoutADatabaseOnlyTheVersionReceiptsAndCreationFlagAreSet) {
    const std::vector<WatchTaskMutationReceipt> receipts{
        {watchUuid('b'), {WatchTaskMutationResult::Failed{}}}};
    // The acknowledged ID and the Today list passed in are dropped when there is no read, while
    // the receipts and the creation flag pass through.
    const auto snapshot = WatchTaskSnapshot::build(std::nullopt, kWatchNow, "UTC", {watchUuid('a')},
                                                   {{"w-1", "l-1"}}, receipts, false);
    EXPECT_EQ(snapshot, (WatchTaskSnapshot{.version = 3,
                                           .userID = std::nullopt,
                                           .personalWorkspaceID = std::nullopt,
                                           .acknowledgedCompletionIDs = std::nullopt,
                                           .mutationReceipts = receipts,
                                           .supportsTaskCreation = false,
                                           .workspaces = {}}));

    // With a read, empty acknowledged IDs and receipts become absent optionals instead of empty
    // vectors, and an unset creation flag stays unset instead of turning into false.
    const auto withRead =
        WatchTaskSnapshot::build(database({workspaceSnapshot("w-1", "Home", {}, {})}), kWatchNow,
                                 "UTC", {}, {}, {}, std::nullopt);
    EXPECT_EQ(withRead.userID, "u-1");
    EXPECT_EQ(withRead.personalWorkspaceID, "w-1");
    EXPECT_EQ(withRead.acknowledgedCompletionIDs, std::nullopt);
    EXPECT_EQ(withRead.mutationReceipts, std::nullopt);
    EXPECT_EQ(withRead.supportsTaskCreation, std::nullopt);
}

TEST(WatchTaskSnapshotBuildTest, WorkspacesCarryTodayThenOneSourcePerListInStoredOrder) {
    domain::Task done = widgetTask("t-done", "l-1");
    done.status = domain::TaskStatus::completed;
    // t-gone points to l-9, a list that is not stored, and t-done is completed, so neither shows
    // in a list source. The lists stand as l-2 before l-1 and must stay so, while t-b and t-a must
    // come out sorted.
    const auto read = database(
        {workspaceSnapshot("w-1", "Home", {widgetList("l-2", "Later"), widgetList("l-1", "Inbox")},
                           {widgetTask("t-b", "l-1"), widgetTask("t-a", "l-1"), done,
                            widgetTask("t-gone", "l-9"), widgetTask("t-c", "l-2")}),
         workspaceSnapshot("w-2", "Team", {widgetList("l-3", "Empty", "w-2")}, {})});
    // The pairs give the Today list by workspace. w-2 gets l-3, w-1 has no entry and stays without
    // one, and the entry for w-9, which is not stored, adds no workspace.
    const auto snapshot = WatchTaskSnapshot::build(read, kWatchNow, "UTC", {watchUuid('a')},
                                                   {{"w-2", "l-3"}, {"w-9", "l-1"}}, {}, true);

    ASSERT_EQ(snapshot.workspaces.size(), 2U);
    const WatchTaskWorkspace& home = snapshot.workspaces[0];
    EXPECT_EQ(home.id, "w-1");
    EXPECT_EQ(home.name, "Home");
    EXPECT_EQ(home.todayListID, std::nullopt);
    ASSERT_EQ(home.sources.size(), 3U);
    EXPECT_EQ(home.sources[0].listID, std::nullopt);
    EXPECT_EQ(home.sources[0].name, std::nullopt);
    EXPECT_EQ(home.sources[1],
              (WatchTaskSource{.listID = "l-2",
                               .name = "Later",
                               .tasks = {WatchTaskRow{.id = "t-c", .title = "Buy milk"}}}));
    EXPECT_EQ(watchRowIDs(home.sources[2].tasks), (std::vector<std::string>{"t-a", "t-b"}));
    EXPECT_EQ(snapshot.workspaces[1].todayListID, "l-3");
    // A list without tasks still gets its source, and so does an empty Today.
    EXPECT_EQ(
        snapshot.workspaces[1].sources,
        (std::vector<WatchTaskSource>{{.listID = std::nullopt, .name = std::nullopt, .tasks = {}},
                                      {.listID = "l-3", .name = "Empty", .tasks = {}}}));
    EXPECT_EQ(snapshot.acknowledgedCompletionIDs, std::vector{watchUuid('a')});
}

TEST(WatchTaskSnapshotBuildTest, AListSourceHoldsItsFirst50TasksInDisplayOrder) {
    std::vector<domain::Task> tasks;
    // Counting down puts t-119 at index 0, so the stored order is the reverse of the expected one
    // and the pins below fall on the two highest numbers.
    for (int index = 119; index >= 0; --index) {
        tasks.push_back(widgetTask(numbered(index)));
    }
    tasks[0].pinnedAt = domain::Instant{100, 0};  // t-119
    tasks[1].pinnedAt = domain::Instant{200, 0};  // t-118, the later pin
    const auto snapshot =
        buildOf(database({workspaceSnapshot("w-1", "Home", {widgetList("l-1", "Inbox")}, tasks)}));

    const WatchTaskSource& list = snapshot.workspaces.at(0).sources.at(1);
    // The later pin comes first. After the two pinned tasks there is room for 48 more, t-000 to
    // t-047; without their pins, t-118 and t-119 would fall beyond the limit.
    std::vector<std::string> expected{"t-118", "t-119"};
    for (int index = 0; index < 48; ++index) {
        expected.push_back(numbered(index));
    }
    EXPECT_EQ(watchRowIDs(list.tasks), expected);
    EXPECT_EQ(list.tasks[0].isPinned, true);
    // An unpinned task leaves isPinned absent instead of false.
    EXPECT_EQ(list.tasks[2].isPinned, std::nullopt);
    EXPECT_EQ(list.tasks[2].today, std::nullopt);
}

TEST(WatchTaskSnapshotBuildTest, TodayHoldsTheFirst50DueTasksAndNoUpcomingOnes) {
    std::vector<domain::Task> tasks;
    for (int index = 0; index < 60; ++index) {
        // Due later for lower numbers, so the Today order is not the list order.
        tasks.push_back(dueAt(widgetTask(numbered(index)), kWatchDayEnd - 100 - index));
    }
    // Due 60 seconds after the day ends. The 60 tasks before it already exceed the limit, so there
    // is no room to fill with upcoming ones.
    tasks.push_back(dueAt(widgetTask("t-tomorrow"), kWatchDayEnd + 60));
    const auto snapshot =
        buildOf(database({workspaceSnapshot("w-1", "Home", {widgetList("l-1", "Inbox")}, tasks)}));

    const WatchTaskSource& today = todayOf(snapshot);
    ASSERT_EQ(today.tasks.size(), 50U);
    for (std::size_t row = 0; row < 50; ++row) {
        // The highest number is due first, so row 0 holds t-059 and row 49 holds t-010; t-009 down
        // to t-000 are cut although they are due today.
        const int index = 59 - static_cast<int>(row);
        EXPECT_EQ(today.tasks[row].id, numbered(index));
        // Dues are in seconds and inclusion times in milliseconds, hence the factor 1000. No task
        // ahead of these rows is left out, so position equals the row.
        EXPECT_EQ(today.tasks[row].today,
                  (WatchTaskRow::Today{static_cast<double>(kWatchDayEnd - 100 - index) * 1000,
                                       static_cast<std::int64_t>(row)}));
    }
}

TEST(WatchTaskSnapshotBuildTest, TodayFillsUpWithTheEarliestUpcomingTasksByInclusion) {
    std::vector<domain::Task> tasks;
    // A pinned task without due takes Today position 0 without being a candidate.
    domain::Task pinned = widgetTask("p-0");
    pinned.pinnedAt = domain::Instant{100, 0};
    tasks.push_back(pinned);
    // Ten due tasks leave 40 of the 50 places for the 71 upcoming ones.
    for (int index = 0; index < 10; ++index) {
        tasks.push_back(dueAt(widgetTask("d-" + numbered(index)), kWatchDayEnd - 3600 + index));
    }
    for (int index = 0; index < 70; ++index) {
        // Higher numbers are due earlier, so u-t-069 is the first of these and filling up in
        // stored order would fail the test.
        tasks.push_back(dueAt(widgetTask("u-" + numbered(index)), kWatchDayEnd + 86400 - index));
    }
    // Due tomorrow and pinned: upcoming by its due, though it stands first in the Today order.
    domain::Task pinnedLater = dueAt(widgetTask("p-1"), kWatchDayEnd + 86400 - 69);
    // This pin is older than that of p-0, so the task stands behind it at Today position 1.
    pinnedLater.pinnedAt = domain::Instant{50, 0};
    tasks.push_back(pinnedLater);
    const auto snapshot =
        buildOf(database({workspaceSnapshot("w-1", "Home", {widgetList("l-1", "Inbox")}, tasks)}));

    const WatchTaskSource& today = todayOf(snapshot);
    ASSERT_EQ(today.tasks.size(), 50U);
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(today.tasks[index].id, "d-" + numbered(index));
        // p-0 and p-1 hold positions 0 and 1, so the first due task sits in row 0 with position 2.
        EXPECT_EQ(today.tasks[index].today->position, index + 2);
    }
    // p-1 and u-069 share the earliest upcoming instant; p-1 comes first in the Today order.
    EXPECT_EQ(today.tasks[10].id, "p-1");
    EXPECT_EQ(today.tasks[10].today->position, 1);
    EXPECT_EQ(today.tasks[10].isPinned, true);
    EXPECT_EQ(today.tasks[11].id, "u-" + numbered(69));
    EXPECT_EQ(today.tasks[11].today->position, 12);
    for (std::size_t row = 12; row < 50; ++row) {
        // Row 12 holds u-t-068 and row 49 holds u-t-031; the 31 tasks due later find no room.
        EXPECT_EQ(today.tasks[row].id, "u-" + numbered(69 - static_cast<int>(row - 11)));
    }
}

TEST(WatchTaskSnapshotBuildTest, TodayCandidatesAreOpenTasksWithADueOrARecurringAppearance) {
    domain::Task pinnedWithoutDue = widgetTask("t-pinned");
    pinnedWithoutDue.pinnedAt = domain::Instant{100, 0};
    domain::Task recurring = widgetTask("t-recurring");
    // With a recurrence, appearedAt makes the task a candidate without a due and supplies its
    // inclusion time. t-appeared below has an appearance but no recurrence, so it stays out.
    recurring.recurrence = domain::testing::dailyRule();
    recurring.appearedAt = domain::Instant{kWatchDayEnd - 7200, 500000000};
    domain::Task appearedOnly = widgetTask("t-appeared");
    appearedOnly.appearedAt = domain::Instant{kWatchDayEnd - 7200, 0};
    domain::Task done = dueAt(widgetTask("t-done"), kWatchDayEnd - 60);
    done.status = domain::TaskStatus::completed;
    const auto snapshot = buildOf(database({workspaceSnapshot(
        "w-1", "Home", {widgetList("l-1", "Inbox")},
        {pinnedWithoutDue, recurring, appearedOnly, done, dueAt(widgetTask("t-due"), 1000)})}));

    const WatchTaskSource& today = todayOf(snapshot);
    ASSERT_EQ(watchRowIDs(today.tasks), (std::vector<std::string>{"t-due", "t-recurring"}));
    EXPECT_EQ(today.tasks[1].scheduledDue, std::nullopt);
    // The 500000000 nanoseconds of appearedAt become 500 milliseconds on top of the whole seconds.
    EXPECT_EQ(today.tasks[1].today->inclusionMilliseconds,
              static_cast<double>(kWatchDayEnd - 7200) * 1000 + 500);
    // Pinned first, then t-due by its due, then the tasks without a scheduled due.
    EXPECT_EQ(today.tasks[0].today->position, 1);
    // Position 2 belongs to t-appeared, which is ordered but not included, so positions within the
    // source can have gaps.
    EXPECT_EQ(today.tasks[1].today->position, 3);
    // The list source does not ask for a due: all four open tasks are there, the pinned one first.
    EXPECT_EQ(watchRowIDs(snapshot.workspaces[0].sources[1].tasks),
              (std::vector<std::string>{"t-pinned", "t-appeared", "t-due", "t-recurring"}));
}

// Nothing separates due from upcoming here, so candidates are taken by inclusion time alone. t-054
// is due first and t-005 is the fiftieth; t-004 to t-000, due last, are dropped.
TEST(WatchTaskSnapshotBuildTest, WithoutAnEndOfDayTodayHoldsTheEarliestCandidates) {
    std::vector<domain::Task> tasks;
    for (int index = 0; index < 55; ++index) {
        tasks.push_back(dueAt(widgetTask(numbered(index)), kWatchDayEnd + 600 - index));
    }
    const auto snapshot =
        buildOf(database({workspaceSnapshot("w-1", "Home", {widgetList("l-1", "Inbox")}, tasks)}),
                "Nowhere/Zone");

    const WatchTaskSource& today = todayOf(snapshot);
    ASSERT_EQ(today.tasks.size(), 50U);
    EXPECT_EQ(today.tasks.front().id, numbered(54));
    EXPECT_EQ(today.tasks.back().id, numbered(5));
}

}  // namespace watch_snapshot_build_test
}  // namespace quorla::app_logic
