/*
 * Computes assignee changes over a list of tasks and the result returned from it. Both toggles
 * share one helper and differ in who decides the direction: toggleAll decides once for the whole
 * list, toggle for each matching task. Tasks are taken by value and returned changed, so the
 * caller must keep the returned list.
 */
#include "AppLogic/BatchAssignee/BatchAssigneeSelectionLogic.h"

#include <algorithm>

namespace quorla::app_logic::BatchAssigneeSelectionLogic {
namespace {

bool batchTaskHolds(const BatchAssigneeSelectionTask& task, const domain::UserId& user) {
    return std::ranges::find(task.assigneeUserIds, user) != task.assigneeUserIds.end();
}

void flipBatchAssignee(BatchAssigneeSelectionTask& task, const domain::UserId& user, bool remove) {
    if (remove) {
        // Erases duplicates of the user too, so one removal is enough for batchTaskHolds to turn
        // false.
        std::erase(task.assigneeUserIds, user);
    } else if (!batchTaskHolds(task, user)) {
        task.assigneeUserIds.push_back(user);
    }
}

}  // namespace

bool selectedForAll(const domain::UserId& user,
                    const std::vector<BatchAssigneeSelectionTask>& tasks) {
    // all_of is true for an empty range, hence the separate check.
    return !tasks.empty() &&
           std::ranges::all_of(tasks, [&](const BatchAssigneeSelectionTask& task) {
               return batchTaskHolds(task, user);
           });
}

std::vector<BatchAssigneeSelectionTask> toggleAll(const domain::UserId& user,
                                                  std::vector<BatchAssigneeSelectionTask> tasks) {
    // Must be settled before the loop. If only the second of three tasks lacks the user, adding it
    // there makes all three hold it, and asking again at the third would remove it.
    const bool remove = selectedForAll(user, tasks);
    for (BatchAssigneeSelectionTask& task : tasks) {
        flipBatchAssignee(task, user, remove);
    }
    return tasks;
}

std::vector<BatchAssigneeSelectionTask> toggle(const domain::UserId& user, std::string_view taskID,
                                               std::vector<BatchAssigneeSelectionTask> tasks) {
    for (BatchAssigneeSelectionTask& task : tasks) {
        // The loop goes on after a match, so tasks sharing an identifier all change; an unknown
        // one changes nothing.
        if (task.id == taskID) {
            flipBatchAssignee(task, user, batchTaskHolds(task, user));
        }
    }
    return tasks;
}

std::vector<BatchAssigneeSelectionResult> result(
    const std::vector<BatchAssigneeSelectionTask>& tasks) {
    std::vector<BatchAssigneeSelectionResult> results;
    results.reserve(tasks.size());
    for (const BatchAssigneeSelectionTask& task : tasks) {
        // Carries the full assignee list, also for tasks that were not changed, and leaves out the
        // title.
        results.push_back({.taskID = task.id, .assigneeUserIds = task.assigneeUserIds});
    }
    return results;
}

}  // namespace quorla::app_logic::BatchAssigneeSelectionLogic
