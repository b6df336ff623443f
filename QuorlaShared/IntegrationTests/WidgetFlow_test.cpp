/*
 * Stores a small account through the application's side, reads it back through a session opened
 * for the extension, and checks two widget snapshots built from that one read. The first snapshot
 * is for a single list, the second for today's tasks across lists. Both depend on a fixed noon and
 * the midnight after it, so the due times just around midnight decide which tasks appear.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/Widget/WidgetTaskLogic.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

namespace quorla::integration {
namespace widget_flow_test {

using app_logic::WidgetTaskSelection;
using app_logic::WidgetTaskState;
using app_logic::testing::testList;
using app_logic::testing::testTask;
using Strings = std::vector<std::string>;

// 2024-01-01T12:00:00Z; in UTC the next day starts 12 hours later.
constexpr std::int64_t kWidgetNoon = 1704110400;
constexpr std::int64_t kWidgetMidnight = 1704153600;

// The id serves as the order key as well, so sorting by key and sorting by id give the same order.
// The due time carries a Tokyo zone while the snapshots are asked for in UTC.
domain::Task dueTask(const std::string& id, const std::string& listId, std::int64_t dueSeconds) {
    domain::Task task = testTask(id, listId, id);
    task.due = domain::ScheduledDue{.at = {.seconds = dueSeconds, .nanoseconds = 0},
                                    .timeZone = {"Asia/Tokyo"}};
    return task;
}

Strings idsOf(const std::vector<domain::Task>& tasks) {
    Strings ids;
    for (const auto& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

// The widget reads the file the application wrote, through the extension's own opening.
class WidgetFlowTest : public AccountFlowTest {};

TEST_F(WidgetFlowTest, ListAndTodaySnapshotsFromTheAccountFile) {
    // Due in l1 one minute before midnight, this task would fit both snapshots; being completed is
    // what keeps it out of them.
    domain::Task done = dueTask("done", "l1", kWidgetMidnight - 60);
    done.status = domain::TaskStatus::completed;
    done.completedAt = domain::Instant{.seconds = kWidgetNoon, .nanoseconds = 0};
    // The tasks go in with c-tomorrow first, so the expected orders below can't come from
    // insertion order.
    ASSERT_TRUE(account().synchronize({testList("l1", "a"), testList("l2", "b")},
                                      {dueTask("c-tomorrow", "l1", kWidgetMidnight + 60), done,
                                       dueTask("b-tonight", "l2", kWidgetMidnight - 60),
                                       dueTask("a-last-week", "l1", kWidgetMidnight - 7 * 86400)}));

    auto extension = account().openForExtension();
    const auto read = extension.driver->readWidgetDatabase(domain::UserId{kUserID});
    extension.close();
    // The snapshot takes milliseconds, the constants are seconds: 1704110400 becomes
    // 1704110400000.
    const double now = kWidgetNoon * 1000.0;
    const auto list = app_logic::WidgetTaskLogic::snapshot(
        read, WidgetTaskSelection{kWorkspaceID, "l1", false}, now, "UTC");
    // No list id selects today's tasks of every list. The day ends at midnight of the zone passed
    // here, not of the task's own: b-tonight is due at 23:59 UTC, which is already 08:59 the next
    // morning in Tokyo, and still counts as today.
    const auto today = app_logic::WidgetTaskLogic::snapshot(
        read, WidgetTaskSelection{kWorkspaceID, std::nullopt, false}, now, "UTC");

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(list.state, WidgetTaskState::ready);
    EXPECT_EQ(list.userID, kUserID);
    EXPECT_EQ(list.listName, "List l1");
    EXPECT_EQ(idsOf(list.tasks), (Strings{"a-last-week", "c-tomorrow"}));
    EXPECT_EQ(today.state, WidgetTaskState::ready);
    EXPECT_EQ(today.listID, std::nullopt);
    // The task a week overdue stays in today's snapshot, while c-tomorrow, 60 seconds past
    // midnight, drops out.
    EXPECT_EQ(idsOf(today.tasks), (Strings{"a-last-week", "b-tonight"}));
}

}  // namespace widget_flow_test
}  // namespace quorla::integration
