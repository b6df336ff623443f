/*
 * Turns widget configurations into the entries and timelines a task widget displays, and checks
 * them at fixed points in time. The provider reads the clock, the time zone and the signed-in user
 * from the process's services, so tests set those before asking. A snapshot gives one dated entry
 * with a state and its tasks, a timeline adds the moment for the next renewal, and a placeholder
 * is made without the database.
 */
#include "QuorlaWidget/Data/TaskWidgetProvider.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;

// 2025-03-07T12:00:00Z.
constexpr double kMidday = 1'741'348'800'000;

// Works on its own copy of the task. The time is stored in whole seconds, so kMidday plus
// 3'600'000 ms becomes 1741352400 s, which is 13:00 UTC; a part below one second would be cut off.
domain::Task dueAt(domain::Task task, double milliseconds) {
    task.due = domain::ScheduledDue{{static_cast<std::int64_t>(milliseconds / 1000), 0},
                                    domain::IanaTimeZone{"UTC"}};
    return task;
}

// An id of nullopt leaves that choice unset. The names are fixed fillers, since the expected
// results depend on the ids alone.
WidgetConfiguration configured(std::optional<std::string> workspace,
                               std::optional<std::string> source) {
    WidgetConfiguration configuration;
    if (workspace) {
        configuration.workspace = WidgetWorkspaceEntity{.id = *workspace, .name = "Home"};
    }
    if (source) {
        configuration.source = WidgetSourceEntity{.id = *source, .name = "Chosen"};
    }
    return configuration;
}

// Keeps the entry's order, so comparing the result checks sorting as well as membership.
std::vector<std::string> taskIDs(const TaskWidgetEntry& entry) {
    std::vector<std::string> ids;
    for (const domain::Task& task : entry.snapshot.tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

TEST(TaskWidgetProviderTest, EachSourceShowsItsOpenTasksOrTheStateThatStopsIt) {
    struct Case {
        const char* name;
        WidgetConfiguration configuration;
        app_logic::WidgetTaskState state;
        std::vector<std::string> tasks;
    };
    const std::vector<Case> cases = {
        {"today's source of the workspace",
         configured("w1", "quorla-widget-today"),
         app_logic::WidgetTaskState::ready,
         {"today"}},
        {"nothing chosen: today of the personal workspace",
         {},
         app_logic::WidgetTaskState::ready,
         {"today"}},
        {"a list, in its order",
         configured("w1", "l1"),
         app_logic::WidgetTaskState::ready,
         {"later", "today"}},
        {"a list deleted since",
         configured("w1", "l9"),
         app_logic::WidgetTaskState::listDeleted,
         {}},
        {"a workspace left",
         configured("w9", std::nullopt),
         app_logic::WidgetTaskState::workspaceLeft,
         {}},
    };
    // One task is due at 13:00 on the same day and the other at noon on 12 March, so Today has to
    // leave the second out while the list shows both. The list puts the later one first, so it is
    // not sorted by due time.
    WidgetTestProcess process({dueAt(testing::taskOfL1("today"), kMidday + 3'600'000),
                               dueAt(testing::taskOfL1("later"), kMidday + 5 * 86'400'000.0)});
    // Has to precede the snapshots: both the entry's date and the meaning of "today" come from
    // this clock.
    process.account.clock()->setNowMilliseconds(kMidday);
    const TaskWidgetProvider provider(process.services);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const TaskWidgetEntry entry =
            runtime::runToCompletion(provider.snapshot(row.configuration));

        // The entry carries the current time even when its state is a deleted list or a left
        // workspace.
        EXPECT_EQ(entry.date, kMidday);
        EXPECT_EQ(entry.snapshot.state, row.state);
        EXPECT_EQ(taskIDs(entry), row.tasks);
    }
}

TEST(TaskWidgetProviderTest, WithNobodySignedInTheEntryAsksForTheApp) {
    WidgetTestProcess process({testing::taskOfL1("t1")});
    process.signOut();

    // The empty configuration normally means today of the personal workspace. With no user there
    // is none to look in, and the state says so instead of reporting a left workspace.
    const TaskWidgetEntry entry =
        runtime::runToCompletion(TaskWidgetProvider(process.services).snapshot({}));

    EXPECT_EQ(entry.snapshot.state, app_logic::WidgetTaskState::appRequired);
    EXPECT_TRUE(entry.snapshot.tasks.empty());
}

TEST(TaskWidgetProviderTest, ThePlaceholderOpensNoDatabase) {
    WidgetTestProcess process({testing::taskOfL1("t1")});
    process.account.clock()->setNowMilliseconds(kMidday);

    const TaskWidgetEntry entry = TaskWidgetProvider(process.services).placeholder();

    // Apart from its date the placeholder is a default snapshot, so its appRequired state is
    // simply the value a new snapshot starts with.
    EXPECT_EQ(entry, (TaskWidgetEntry{.date = kMidday, .snapshot = {}}));
    EXPECT_EQ(entry.snapshot.state, app_logic::WidgetTaskState::appRequired);
    EXPECT_EQ(process.resumes, 0);
}

TEST(TaskWidgetProviderTest, ATimelineHoldsOneEntryRenewedAtTheStartOfTheNextDay) {
    struct Case {
        const char* name;
        double now;
        const char* zone;
        double renewal;
    };
    // Renewal falls strictly after now. One second before midnight it is 1'000 ms away, but
    // exactly at midnight it is a full 86'400'000 ms away, not 0, which would renew at once. In
    // New York the distance is 82'800'000 ms, or 23 hours; adding a fixed 24 hours would be an
    // hour late.
    const std::vector<Case> cases = {
        // 2025-03-07T23:59:59Z, 2025-03-08T00:00:00Z and 2025-03-09T00:00:00Z.
        {"a second before midnight", 1'741'391'999'000, "UTC", 1'741'392'000'000},
        {"at midnight", 1'741'392'000'000, "UTC", 1'741'478'400'000},
        // 2025-03-09, New York's spring forward: a day of 23 hours.
        {"across a daylight-saving change", 1'741'496'400'000, "America/New_York",
         1'741'579'200'000},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new process for each row keeps the clock and zone of one case out of the next.
        WidgetTestProcess process;
        process.account.clock()->setNowMilliseconds(row.now);
        process.timeZone->set(row.zone);

        const TaskWidgetTimeline timeline =
            runtime::runToCompletion(TaskWidgetProvider(process.services).timeline({}));

        ASSERT_EQ(timeline.entries.size(), 1U);
        EXPECT_EQ(timeline.entries.front().date, row.now);
        // A signed-in user with no tasks is still ready. An empty list of tasks is not by itself a
        // reason to ask for the app.
        EXPECT_EQ(timeline.entries.front().snapshot.state, app_logic::WidgetTaskState::ready);
        EXPECT_EQ(timeline.renewalMilliseconds, row.renewal);
    }
}

}  // namespace
}  // namespace quorla::widget
