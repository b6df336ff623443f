/*
 * Builds the widget's snapshot by narrowing the database read step by step: workspace, open tasks,
 * then the chosen list or Today. Selection and sorting work on pointers into the read, and the
 * tasks are copied once the final order stands. The pointers are valid only while the read lives
 * and its task vectors are unchanged, so the snapshot holds copies.
 */
#include "AppLogic/Widget/WidgetTaskLogic.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "Domain/Task/TaskStatus.h"

namespace quorla::app_logic::WidgetTaskLogic {
namespace {

using TaskPointers = std::vector<const domain::Task*>;

std::vector<domain::Task> copies(const TaskPointers& tasks) {
    std::vector<domain::Task> copied;
    copied.reserve(tasks.size());
    for (const domain::Task* task : tasks) {
        copied.push_back(*task);
    }
    return copied;
}

// The candidates are all open, and the list order of some of them is the list order of all with
// the others left out, so Today's tasks are chosen before they are ordered.
std::vector<domain::Task> todayTasks(const TaskPointers& candidates, double nowMilliseconds,
                                     std::string_view deviceTimeZone,
                                     const domain::TimeZoneDatabase& timeZones) {
    // Without an end of day there is no bound to compare with, so Today is empty rather than
    // unfiltered.
    const auto end = TaskListTodayLogic::endOfDay(nowMilliseconds, deviceTimeZone, timeZones);
    if (!end) {
        return {};
    }
    TaskPointers included;
    for (const domain::Task* task : candidates) {
        const auto due = inclusionMilliseconds(*task);
        // The end is in seconds and the due in milliseconds. With an end of 86400, a due at
        // 86399999 is included and one at 86400000 is not. There is no lower bound, so overdue
        // tasks from earlier days stay in Today.
        if (due && *due < *end * 1000) {
            included.push_back(task);
        }
    }
    // List order is applied first because `todayOrder` sorts the unpinned tasks stably: equal
    // dues, and tasks without a due, keep their list order.
    return copies(todayOrder(TaskListReorderLogic::ordered(std::move(included))));
}

}  // namespace

WidgetTaskSnapshot snapshot(const std::optional<local_db::WidgetDatabaseSnapshot>& database,
                            const WidgetTaskSelection& selection, double nowMilliseconds,
                            std::string_view deviceTimeZone,
                            const domain::TimeZoneDatabase& timeZones) {
    if (!database) {
        return {};
    }
    // The personal workspace stands in only when the selection names none. A chosen workspace that
    // is missing from the read ends as `workspaceLeft` and does not fall back.
    std::optional<std::string> target = selection.workspaceID;
    if (!target && database->personalWorkspaceID) {
        target = database->personalWorkspaceID->value;
    }
    if (!target) {
        return {};
    }
    const auto found = std::find_if(database->workspaces.begin(), database->workspaces.end(),
                                    [&](const local_db::WidgetWorkspaceSnapshot& each) {
                                        return each.workspace.id.value == *target;
                                    });
    if (found == database->workspaces.end()) {
        return {.state = WidgetTaskState::workspaceLeft,
                .userID = std::nullopt,
                .workspaceID = target,
                .workspaceName = std::nullopt,
                .listID = selection.listID,
                .listName = std::nullopt,
                .tasks = {}};
    }
    WidgetTaskSnapshot result{.state = WidgetTaskState::ready,
                              .userID = database->userID.value,
                              .workspaceID = target,
                              .workspaceName = found->workspace.name,
                              .listID = selection.listID,
                              .listName = std::nullopt,
                              .tasks = {}};
    // The assignee filter runs before the split between list and Today, so it narrows both.
    auto candidates = openTasks(
        *found, selection.assignedToMeOnly ? std::optional(database->userID) : std::nullopt);
    if (!selection.listID) {
        result.tasks = todayTasks(candidates, nowMilliseconds, deviceTimeZone, timeZones);
        return result;
    }
    const auto list =
        std::find_if(found->lists.begin(), found->lists.end(),
                     [&](const domain::List& each) { return each.id.value == *selection.listID; });
    if (list == found->lists.end()) {
        // The result already holds the user and the workspace name, and its tasks are still empty.
        result.state = WidgetTaskState::listDeleted;
        return result;
    }
    result.listName = list->name.value;
    std::erase_if(candidates, [&](const domain::Task* task) { return task->listId != list->id; });
    result.tasks = copies(TaskListReorderLogic::ordered(std::move(candidates)));
    return result;
}

// A scheduled due wins even for a recurring task; the appearance counts only when there is none. A
// task with neither is left out of Today.
std::optional<double> inclusionMilliseconds(const domain::Task& task) {
    if (const auto* due = std::get_if<domain::ScheduledDue>(&task.due)) {
        return TaskListTodayLogic::milliseconds(due->at);
    }
    if (task.recurrence && task.appearedAt) {
        return TaskListTodayLogic::milliseconds(*task.appearedAt);
    }
    return std::nullopt;
}

std::vector<const domain::Task*> openTasks(const local_db::WidgetWorkspaceSnapshot& workspace,
                                           const std::optional<domain::UserId>& assignedTo) {
    TaskPointers open;
    for (const domain::Task& task : workspace.tasks) {
        // A task whose list is not among the workspace's lists is dropped, even when it is open
        // and assigned to the user.
        const bool inReadList =
            std::any_of(workspace.lists.begin(), workspace.lists.end(),
                        [&](const domain::List& list) { return list.id == task.listId; });
        const bool assigned =
            !assignedTo || std::find(task.assigneeUserIds.begin(), task.assigneeUserIds.end(),
                                     *assignedTo) != task.assigneeUserIds.end();
        if (task.workspaceId == workspace.workspace.id && task.status == domain::TaskStatus::open &&
            inReadList && assigned) {
            // Points at the element in `workspace.tasks`, not at a copy, so `workspace` must
            // outlive the result.
            open.push_back(&task);
        }
    }
    return open;
}

std::vector<const domain::Task*> todayOrder(std::vector<const domain::Task*> tasks) {
    // Splits in place: pinned tasks in front, the rest behind in their incoming order. Both halves
    // are then read through `firstUnpinned`, so `tasks` must not grow or shrink before the end.
    const auto firstUnpinned =
        std::stable_partition(tasks.begin(), tasks.end(),
                              [](const domain::Task* task) { return task->pinnedAt.has_value(); });
    std::vector<const domain::Task*> result = TaskListReorderLogic::ordered(
        std::vector<const domain::Task*>(tasks.begin(), firstUnpinned));
    // Scheduled dues only: a recurring task that counts through its appearance sorts with the
    // tasks without a due.
    std::stable_sort(firstUnpinned, tasks.end(), [](const domain::Task* a, const domain::Task* b) {
        const auto* first = std::get_if<domain::ScheduledDue>(&a->due);
        const auto* second = std::get_if<domain::ScheduledDue>(&b->due);
        // A task with a scheduled due goes before one without; two without compare as equal, which
        // keeps the ordering strict as the sort requires.
        if (first == nullptr || second == nullptr) {
            return first != nullptr && second == nullptr;
        }
        // Nanoseconds decide only within the same second: (10, 5), (10, 9), (11, 0).
        return std::tie(first->at.seconds, first->at.nanoseconds) <
               std::tie(second->at.seconds, second->at.nanoseconds);
    });
    result.insert(result.end(), firstUnpinned, tasks.end());
    return result;
}

}  // namespace quorla::app_logic::WidgetTaskLogic
