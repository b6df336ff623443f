/*
 * Builds widget snapshots from hand-made database contents at one fixed moment and checks which
 * tasks they hold and in what order. A selection names a workspace, a list and whether only the
 * user's own tasks count; without a workspace the personal one is used, and without a list the
 * snapshot is that of Today. The tests first check the state and the fields of each outcome, then
 * the filter for open tasks, then the rule and the order for Today. Tasks are mostly compared by
 * id, so that a failure shows the order at a glance.
 */
#include "AppLogic/Widget/WidgetTaskLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"

namespace quorla::app_logic {
namespace widget_task_logic_test {

using local_db::WidgetDatabaseSnapshot;
using local_db::WidgetWorkspaceSnapshot;
using testing::database;
using testing::dueAt;
using testing::widgetList;
using testing::widgetTask;
using testing::workspaceSnapshot;

// 2025-03-07T12:00:00Z; in UTC the day ends at 2025-03-08T00:00:00Z.
constexpr double kWidgetNow = 1741348800000;
// In seconds, while kWidgetNow is in milliseconds. The day ends 1741392000 - 1741348800 = 43200
// seconds, or twelve hours, after now.
constexpr std::int64_t kWidgetDayEnd = 1741392000;

std::vector<std::string> idsOf(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const auto& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// The same for lists of pointers; the tasks they point to must still be alive when this is called.
std::vector<std::string> idsOf(const std::vector<const domain::Task*>& tasks) {
    std::vector<std::string> ids;
    for (const auto* task : tasks) {
        ids.push_back(task->id.value);
    }
    return ids;
}

// Fixes the moment to kWidgetNow. With the default zone, the day therefore ends at kWidgetDayEnd.
WidgetTaskSnapshot snapshotOf(const std::optional<WidgetDatabaseSnapshot>& read,
                              const WidgetTaskSelection& selection,
                              const std::string& zone = "UTC") {
    return WidgetTaskLogic::snapshot(read, selection, kWidgetNow, zone);
}

// Compares whole snapshots, so a field that is filled in without belonging to the outcome fails as
// surely as a missing one. A workspace that is gone, for example, leaves both the user and the
// workspace name unset, while a deleted list still reports both.
TEST(WidgetTaskLogicTest, OutcomesCarryExactlyTheirFields) {
    // Two workspaces share the id w-1, and both have a list l-1. The first one wins: the personal
    // list must come out as "Inbox" in "Mine", not as "Other" in "Duplicate".
    const auto read = database(
        {workspaceSnapshot("w-1", "Mine", {widgetList("l-1", "Inbox")}, {widgetTask("t-1")}),
         workspaceSnapshot("w-1", "Duplicate", {widgetList("l-1", "Other")}, {}),
         workspaceSnapshot("w-2", "Team", {widgetList("l-9", "Empty", "w-2")}, {})});
    struct Case {
        const char* name;
        std::optional<WidgetDatabaseSnapshot> read;
        WidgetTaskSelection selection;
        WidgetTaskSnapshot expected;
    };
    using enum WidgetTaskState;
    // The expected values list the state, the user, the id and name of the workspace, the id and
    // name of the list, and the tasks. The ids asked for are repeated even when nothing was found
    // under them, as with w-gone and l-gone. Today has no list, so its list id and name stay
    // unset.
    const std::vector<Case> cases{
        {"no database", std::nullopt, {"w-1", "l-1", false}, {}},
        {"no workspace and no personal one", database({}, std::nullopt), {}, {}},
        {"a workspace the database lacks",
         read,
         {"w-gone", "l-1", true},
         {workspaceLeft, std::nullopt, "w-gone", std::nullopt, "l-1", std::nullopt, {}}},
        {"a deleted list",
         read,
         {"w-1", "l-gone", false},
         {listDeleted, "u-1", "w-1", "Mine", "l-gone", std::nullopt, {}}},
        {"a list without open tasks",
         read,
         {"w-2", "l-9", false},
         {ready, "u-1", "w-2", "Team", "l-9", "Empty", {}}},
        {"the personal workspace's list, first of its id",
         read,
         {std::nullopt, "l-1", false},
         {ready, "u-1", "w-1", "Mine", "l-1", "Inbox", {widgetTask("t-1")}}},
        {"Today",
         read,
         {"w-2", std::nullopt, false},
         {ready, "u-1", "w-2", "Team", std::nullopt, std::nullopt, {}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto result = snapshotOf(row.read, row.selection);

        EXPECT_EQ(result, row.expected);
        EXPECT_EQ(result.totalCount(), row.expected.tasks.size());
    }
}

// Six tasks go in and three come out: a0 is completed, d is in another list and e belongs to
// another workspace although it is stored in this one. The pinned c comes first, then a before b,
// although the database holds b first.
TEST(WidgetTaskLogicTest, AListShowsItsOpenTasksInListOrder) {
    domain::Task pinned = widgetTask("c");
    pinned.pinnedAt = domain::Instant{100, 0};
    domain::Task completed = widgetTask("a0");
    completed.status = domain::TaskStatus::completed;
    const auto read = database(
        {workspaceSnapshot("w-1", "Mine", {widgetList("l-1", "Inbox"), widgetList("l-2", "Work")},
                           {widgetTask("b"), completed, widgetTask("a"), pinned,
                            widgetTask("d", "l-2"), widgetTask("e", "l-1", "w-other")})});

    EXPECT_EQ(idsOf(snapshotOf(read, {"w-1", "l-1", false}).tasks),
              (std::vector<std::string>{"c", "a", "b"}));
}

// A task must be open, belong to this workspace and be in a list the workspace has. Without an
// assignee, unassigned tasks count too, and the result keeps the order of the input. With one, it
// is enough that the user is among the assignees: "several" names u-1 second and is kept, while
// "unassigned" is dropped.
TEST(WidgetTaskLogicTest, OpenTasksFilterByWorkspaceStatusListAndAssignee) {
    domain::Task several = widgetTask("several");
    several.assigneeUserIds = {domain::UserId{"u-2"}, domain::UserId{"u-1"}};
    domain::Task other = widgetTask("other");
    other.assigneeUserIds = {domain::UserId{"u-2"}};
    domain::Task completed = widgetTask("completed");
    completed.status = domain::TaskStatus::completed;
    completed.assigneeUserIds = {domain::UserId{"u-1"}};
    const auto workspace =
        workspaceSnapshot("w-1", "Mine", {widgetList("l-1", "Inbox")},
                          {widgetTask("unassigned"), several, other, completed,
                           widgetTask("no-list", "l-gone"), widgetTask("foreign", "l-1", "w-2")});

    EXPECT_EQ(idsOf(WidgetTaskLogic::openTasks(workspace, std::nullopt)),
              (std::vector<std::string>{"unassigned", "several", "other"}));
    EXPECT_EQ(idsOf(WidgetTaskLogic::openTasks(workspace, domain::UserId{"u-1"})),
              (std::vector<std::string>{"several"}));
}

// The end of the day is exclusive: "tonight", due one second before it, is in, and "at-the-end" is
// out. There is no lower bound, so a task due last week stays. Being pinned does not bring in a
// task due tomorrow.
TEST(WidgetTaskLogicTest, TodayHoldsOpenTasksDueBeforeTheEndOfTheDay) {
    domain::Task pinnedToday = dueAt(widgetTask("pinned-today"), kWidgetDayEnd - 3600);
    pinnedToday.pinnedAt = domain::Instant{10, 0};
    domain::Task pinnedTomorrow = dueAt(widgetTask("pinned-tomorrow"), kWidgetDayEnd + 3600);
    pinnedTomorrow.pinnedAt = domain::Instant{20, 0};
    // A recurring task without a due counts once it has appeared, here at the start of the day,
    // kWidgetDayEnd - 86400. The one below has the same rule but no appearedAt, and stays out.
    domain::Task appeared = widgetTask("appeared");
    appeared.recurrence = domain::testing::dailyRule();
    appeared.appearedAt = domain::Instant{kWidgetDayEnd - 86400, 0};
    domain::Task notAppeared = widgetTask("not-appeared");
    notAppeared.recurrence = domain::testing::dailyRule();
    domain::Task completed = dueAt(widgetTask("completed"), kWidgetDayEnd - 60);
    completed.status = domain::TaskStatus::completed;
    domain::Task assigned = dueAt(widgetTask("assigned"), kWidgetDayEnd - 120);
    assigned.assigneeUserIds = {domain::UserId{"u-1"}};
    const auto read = database({workspaceSnapshot(
        "w-1", "Mine", {widgetList("l-1", "Inbox")},
        {appeared, dueAt(widgetTask("at-the-end"), kWidgetDayEnd),
         dueAt(widgetTask("last-week"), kWidgetDayEnd - 7 * 86400), notAppeared, completed,
         pinnedTomorrow, dueAt(widgetTask("tonight"), kWidgetDayEnd - 1), pinnedToday, assigned,
         widgetTask("no-due"), dueAt(widgetTask("no-list", "l-gone"), kWidgetDayEnd - 10)})});

    // The pinned task leads, then the dues follow in ascending order: a week, 120 seconds and 1
    // second before the end of the day. The appeared task has no due and comes last.
    EXPECT_EQ(
        idsOf(snapshotOf(read, {std::nullopt, std::nullopt, false}).tasks),
        (std::vector<std::string>{"pinned-today", "last-week", "assigned", "tonight", "appeared"}));
    EXPECT_EQ(idsOf(snapshotOf(read, {std::nullopt, std::nullopt, true}).tasks),
              std::vector<std::string>{"assigned"});
    // Without a known zone there is no end of the day to compare with, so even the overdue task is
    // missing. The state is still ready and not an error.
    const auto unknownZone = snapshotOf(read, {std::nullopt, std::nullopt, false}, "Mars/Base");
    EXPECT_EQ(unknownZone.state, WidgetTaskState::ready);
    EXPECT_TRUE(unknownZone.tasks.empty());
}

// Pinned tasks come first, the latest pin leading: 9 before 5. The others follow by ascending due,
// 100, 300, 300 and 500, and those without a due close the list. A missing due does not hold back
// a pinned task, so pin-b comes before every unpinned one.
TEST(WidgetTaskLogicTest, TodayOrderPinnedFirstThenByDueWithoutDueLast) {
    domain::Task pinnedEarly = widgetTask("pin-b");
    pinnedEarly.pinnedAt = domain::Instant{5, 0};
    domain::Task pinnedSameA = dueAt(widgetTask("pin-same-a"), 900);
    pinnedSameA.pinnedAt = domain::Instant{9, 0};
    domain::Task pinnedSameZ = dueAt(widgetTask("pin-same-z"), 100);
    pinnedSameZ.pinnedAt = domain::Instant{9, 0};

    // The input is mixed up so that no group is already in place; pin-same-z, for instance, stands
    // before pin-same-a and has the earlier due.
    const std::vector<domain::Task> tasks{
        widgetTask("none-1"), dueAt(widgetTask("late"), 500),  pinnedEarly,
        pinnedSameZ,          dueAt(widgetTask("tie-1"), 300), widgetTask("none-2"),
        pinnedSameA,          dueAt(widgetTask("tie-2"), 300), dueAt(widgetTask("early"), 100)};
    // The pointers refer to elements of tasks, which is const and so never reallocates while they
    // are in use.
    std::vector<const domain::Task*> pointers;
    for (const domain::Task& task : tasks) {
        pointers.push_back(&task);
    }
    const auto ordered = WidgetTaskLogic::todayOrder(pointers);

    // Tasks pinned at the same instant follow their order keys, not their dues.
    EXPECT_EQ(idsOf(ordered),
              (std::vector<std::string>{"pin-same-a", "pin-same-z", "pin-b", "early", "tie-1",
                                        "tie-2", "late", "none-1", "none-2"}));
}

}  // namespace widget_task_logic_test
}  // namespace quorla::app_logic
