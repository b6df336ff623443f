// Small database reads for the widget and watch logic: tasks, lists and workspaces of the read
// with readable ids, and the read of user "u-1".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"

namespace quorla::app_logic::testing {

// An open task of user "u-1" whose order key follows its id.
inline domain::Task widgetTask(const std::string& id, const std::string& listId = "l-1",
                               const std::string& workspaceId = "w-1") {
    // Fields not set here keep the values of minimalTask, so a change there reaches these tests
    // too.
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    task.listId = domain::ListId{listId};
    task.workspaceId = domain::WorkspaceId{workspaceId};
    // "t-1" gives "O~t-1". As text, "O~t-10" sorts before "O~t-2", so use ids of equal length when
    // order matters.
    task.orderKey = domain::OrderKey{"O~" + id};
    task.createdByUserId = domain::UserId{"u-1"};
    return task;
}

// Works on its own copy and returns it, so it can wrap widgetTask in one expression. The zone is
// nine hours ahead of UTC: 15:00 UTC is already midnight of the next day there.
inline domain::Task dueAt(domain::Task task, std::int64_t seconds) {
    task.due = domain::ScheduledDue{{seconds, 0}, domain::IanaTimeZone{"Asia/Tokyo"}};
    return task;
}

// Shares the default workspace "w-1" with widgetTask, so lists and tasks built with defaults
// belong together.
inline domain::List widgetList(const std::string& id, const std::string& name,
                               const std::string& workspaceId = "w-1") {
    return {.id = domain::ListId{id},
            .name = domain::ListName{name},
            .orderKey = domain::OrderKey{"O~" + id},
            .workspaceId = domain::WorkspaceId{workspaceId}};
}

// The kind is shared whatever the id, even for the workspace that `database` names as personal;
// `personalWorkspaceID` alone marks that one.
inline local_db::WidgetWorkspaceSnapshot workspaceSnapshot(const std::string& id,
                                                           const std::string& name,
                                                           std::vector<domain::List> lists,
                                                           std::vector<domain::Task> tasks) {
    return {.workspace = {.id = domain::WorkspaceId{id},
                          .kind = domain::WorkspaceKind::shared,
                          .rawKind = std::nullopt,
                          .memberships = {},
                          .name = name,
                          .compressAttachmentImages = false},
            .lists = std::move(lists),
            .tasks = std::move(tasks)};
}

// The personal id is not looked up in `workspaces`; pass nullopt for a user without a personal
// workspace.
inline local_db::WidgetDatabaseSnapshot database(
    std::vector<local_db::WidgetWorkspaceSnapshot> workspaces,
    std::optional<std::string> personal = "w-1") {
    return {.userID = domain::UserId{"u-1"},
            .personalWorkspaceID =
                personal ? std::optional(domain::WorkspaceId{*personal}) : std::nullopt,
            .workspaces = std::move(workspaces)};
}

}  // namespace quorla::app_logic::testing
