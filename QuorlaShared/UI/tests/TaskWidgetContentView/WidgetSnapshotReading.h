// The widget's snapshot as the widget reads it: an account database seeded on a real file, opened
// as the extension opens it, read and turned into a snapshot at a fixed instant in "UTC".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/Widget/WidgetTaskLogic.h"
#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"

namespace quorla::ui::testing {

// 2024-02-01T12:00:00Z, the entry's date in every widget test.
inline constexpr double kWidgetDate = 1'706'788'800'000;
inline constexpr std::int64_t kWidgetDateSeconds = 1'706'788'800;

// An open task of list "l1" in workspace "w1" titled after its id.
inline domain::Task widgetTaskOfL1(const std::string& id) {
    domain::Task task = app_logic::testing::widgetTask(id, "l1", "w1");
    task.title = domain::TaskTitle{"Task " + id};
    return task;
}

inline domain::Task dueInUTC(domain::Task task, std::int64_t seconds) {
    task.due = domain::ScheduledDue{{seconds, 0}, domain::IanaTimeZone{"UTC"}};
    return task;
}

// "u1"'s database holding list "l1" ("Errands") of "w1" and `tasks`, read for `selection`.
inline app_logic::WidgetTaskSnapshot readWidgetSnapshot(
    const std::vector<domain::Task>& tasks, const app_logic::WidgetTaskSelection& selection) {
    app_composition::testing::LocalAccountFixture account(
        {app_logic::testing::widgetList("l1", "Errands", "w1")}, tasks);
    persistence::AccountDatabaseSession session =
        persistence::AccountDatabaseSession::openForExtension(
            app_composition::testing::kUserID, std::nullopt,
            persistence::testing::accountDatabaseTestEnvironment(account.file("containers"),
                                                                 account.clock()));
    const std::optional<local_db::WidgetDatabaseSnapshot> read =
        session.driver->readWidgetDatabase(domain::UserId{app_composition::testing::kUserID});
    session.close();
    return app_logic::WidgetTaskLogic::snapshot(read, selection, kWidgetDate, "UTC");
}

inline app_logic::WidgetTaskSelection listL1() {
    return {.workspaceID = "w1", .listID = "l1", .assignedToMeOnly = false};
}

}  // namespace quorla::ui::testing
