// The mutation dispatcher and the whole-task tools: complete, reopen, move and delete.
#include <algorithm>
#include <string_view>

#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "Domain/List/OrderKey.h"

namespace quorla::app_logic {

namespace {

bool isToolOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

LocalMCPJSON taskResult(const domain::Task& task) {
    return LocalMCPJSONObject{{"task", taskSummary(task)}};
}

}  // namespace

// The workspace id is read for each mutation. The list tools and "create_tasks" return before
// "task_id" is asked for, as they act on no existing task; every branch after them shares one
// loaded task and one access check on its list. The names compared here have to match the tool
// names exactly, since anything else falls through to the final throw.
QCoro::Task<LocalMCPJSON> LocalMCPToolCall::runMutationTool(std::string name,
                                                            LocalMCPJSONObject arguments) {
    const domain::WorkspaceId workspaceID{valueOrThrow(requiredString("workspace_id", arguments))};
    if (isToolOneOf(name, {"create_list", "rename_list", "delete_list"})) {
        // Moving the name away is possible only because this branch returns; the comparisons
        // further down would otherwise look at a moved-from string.
        auto body = changeList(std::move(name), std::move(arguments), workspaceID);
        co_return co_await std::move(body);
    }
    if (name == "create_tasks") {
        auto body = createTasks(std::move(arguments), workspaceID);
        co_return co_await std::move(body);
    }
    const std::string taskID = valueOrThrow(requiredString("task_id", arguments));
    auto lookup = existingTask(workspaceID, domain::TaskId{taskID});
    domain::Task task = co_await std::move(lookup);
    // existingTask checks the workspace without a list, because the task's list is known only once
    // the task has been read. This second check covers that list; its state is dropped, and a
    // refusal throws.
    auto access = workspaceState(workspaceID, task.listId, false);
    co_await std::move(access);

    if (name == "update_task") {
        auto patch = applyTaskPatch(std::move(task), std::move(arguments));
        co_return taskResult(co_await std::move(patch));
    }
    if (name == "complete_task" || name == "reopen_task") {
        const auto status =
            name == "complete_task" ? domain::TaskStatus::completed : domain::TaskStatus::open;
        auto pending = actions().task.setStatus(std::move(task), status);
        auto changed = co_await std::move(pending);
        co_return taskResult(counted(std::move(changed)));
    }
    if (name == "move_task") {
        auto body = moveTask(std::move(task), std::move(arguments));
        co_return taskResult(co_await std::move(body));
    }
    if (name == "delete_task") {
        auto pending = actions().task.remove(std::move(task));
        auto removed = co_await std::move(pending);
        counted(std::move(removed));
        // The answer uses the string read from the arguments, as the task itself was moved into
        // the removal above.
        co_return LocalMCPJSONObject{{"deleted_task_id", taskID}};
    }
    if (isToolOneOf(name, {"add_subtask", "update_subtask", "delete_subtask"})) {
        auto body = changeSubtasks(std::move(name), std::move(task), std::move(arguments));
        co_return taskResult(co_await std::move(body));
    }
    if (isToolOneOf(name, {"add_comment", "update_comment", "delete_comment"})) {
        auto body = changeComments(std::move(name), std::move(task), std::move(arguments));
        // The comment tools build their whole result themselves, while the subtask and reminder
        // tools give back a task that still has to be wrapped by taskResult.
        co_return co_await std::move(body);
    }
    if (isToolOneOf(name, {"add_reminder", "update_reminder", "delete_reminder"})) {
        auto body = changeReminders(std::move(name), std::move(task), std::move(arguments));
        co_return taskResult(co_await std::move(body));
    }
    throw LocalMCPToolError::withCode(kUnknownTool);
}

QCoro::Task<domain::Task> LocalMCPToolCall::moveTask(domain::Task task,
                                                     LocalMCPJSONObject arguments) {
    const domain::ListId destination{valueOrThrow(requiredString("list_id", arguments))};
    auto access = workspaceState(task.workspaceId, destination, false);
    co_await std::move(access);
    // The second read also includes the tasks, which the search for the last sibling needs; it
    // goes through the same access check again.
    auto reading = workspaceState(task.workspaceId, destination, true);
    const local_db::LocalReadyTaskListState state = co_await std::move(reading);

    // The task goes behind the greatest of the other tasks of the destination.
    std::optional<domain::Task> previous;
    // The moved task is skipped, so a move within its own list also ends up last: with A, B, C in
    // order and C being moved, the scan keeps A, then B, and B becomes the previous task. Without
    // other tasks there is no previous one.
    for (const domain::Task& candidate : state.tasks) {
        if (candidate.id != task.id &&
            (!previous || domain::precedesInSiblingOrder(*previous, candidate))) {
            previous = candidate;
        }
    }
    // This has to come before the move, so that an unknown destination throws while the task is
    // still where it was.
    if (std::ranges::find(state.lists, destination, &domain::List::id) == state.lists.end()) {
        throw LocalMCPToolError::withCode(kListNotFound);
    }
    auto pending =
        actions().task.move(std::move(task), TaskMovePlacement{.listId = destination,
                                                               .nextTask = std::nullopt,
                                                               .previousTask = previous});
    auto moved = co_await std::move(pending);
    co_return counted(std::move(moved));
}

}  // namespace quorla::app_logic
