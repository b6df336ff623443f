// The widget's snapshot from what the widget read of the account database: which outcome applies,
// the names, and the open tasks of the chosen list or of Today, ordered. Pure: the caller passes
// the read, the configuration, now and the device zone.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"

namespace quorla::app_logic::WidgetTaskLogic {

// No read: `appRequired`. The selection's workspace, else the personal one (neither:
// `appRequired`), found first by id among the read's workspaces, else `workspaceLeft`. With a list
// chosen: the first list of that id (else `listDeleted`) and its open tasks in list order; without
// one, Today's. Only `ready` and `listDeleted` carry the user; every outcome but `appRequired`
// carries the selection's list id.
[[nodiscard]] WidgetTaskSnapshot snapshot(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database,
    const WidgetTaskSelection& selection, double nowMilliseconds, std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

// From when a task belongs to Today, in milliseconds: its due, else for a recurring task the
// instant it appeared; none otherwise.
[[nodiscard]] std::optional<double> inclusionMilliseconds(const domain::Task& task);

// The workspace's open tasks in stored order that belong to it, sit in one of its read lists and,
// when `assignedTo` is given, list that user among their assignees. Pointers into `workspace`:
// tasks are large (subtasks, attachments, reminders), so a selection copies only what it shows.
[[nodiscard]] std::vector<const domain::Task*> openTasks(
    const local_db::WidgetWorkspaceSnapshot& workspace,
    const std::optional<domain::UserId>& assignedTo);

// The widget's Today order: the pinned tasks in list display order (later pin first, then order
// key, then id), then the others stably by due instant, those without a due last.
[[nodiscard]] std::vector<const domain::Task*> todayOrder(std::vector<const domain::Task*> tasks);

}  // namespace quorla::app_logic::WidgetTaskLogic
