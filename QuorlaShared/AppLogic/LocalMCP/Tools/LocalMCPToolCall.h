// One running local MCP tool call: its state, the tool bodies and the shared operations every tool
// body uses.
#pragma once

#include <cstdint>
#include <exception>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

// Made by `LocalMCPToolService::execute` in its own frame for each call, and by tests of the
// bodies; it keeps its service alive. The tool bodies and the shared operations throw their
// failures: `LocalMCPToolError`, `AccountActionError`, `domain::DomainError`,
// `runtime::CancellationError`, or anything else for a failed read or JSON coding; `execute` turns
// each into an error result. The call must outlive the coroutines it starts.
class LocalMCPToolCall {
public:
    explicit LocalMCPToolCall(std::shared_ptr<const LocalMCPToolService> service,
                              runtime::CancellationToken cancellation = {});

    // Mutations committed so far in this call.
    [[nodiscard]] std::int64_t committedMutations() const { return committedMutations_; }
    [[nodiscard]] const domain::UserId& userID() const { return service_->userID(); }
    [[nodiscard]] const local_db::LocalInitialSyncStore& store() const { return service_->store(); }
    [[nodiscard]] const AccountActionBundle& actions() const { return service_->actions(); }
    [[nodiscard]] const std::string& paginationKey() const { return service_->paginationKey(); }
    [[nodiscard]] const std::string& defaultTimeZone() const { return service_->defaultTimeZone(); }
    [[nodiscard]] domain::Instant now() const { return service_->now(); }
    [[nodiscard]] std::string generateID() const { return service_->generateID(); }

    // The whole call after the account check of `execute`: arguments, limits, the tool's body
    // and the checks after it; the success object's JSON text.
    [[nodiscard]] QCoro::Task<std::string> run(std::string name, std::string arguments,
                                               LocalMCPToolLimits limits);

    // Throws `runtime::CancellationError` once the call is cancelled, then
    // "ACCOUNT_NOT_AVAILABLE" once the account is no longer the open one.
    void requireCurrent() const;

    // The account's ready state for the workspace (and list) read once, with the selected list's
    // tasks when `includeTasks`. Checks the account before and after the read; then
    // "WORKSPACE_ACCESS_DENIED" unless the state is ready, for this user, lists the workspace
    // among the user's, is that workspace, has the user as a member and (for a list) selects it.
    [[nodiscard]] QCoro::Task<local_db::LocalReadyTaskListState> workspaceState(
        domain::WorkspaceId workspaceID, std::optional<domain::ListId> listID, bool includeTasks);
    // The checks of `workspaceState` after its read, over a state read elsewhere: the read's
    // failure thrown, the account checked, then "WORKSPACE_ACCESS_DENIED" as there.
    [[nodiscard]] local_db::LocalReadyTaskListState checkedWorkspaceState(
        std::expected<local_db::LocalInitialTaskListState, local_db::LocalRepositoryReadError>
            state,
        const domain::WorkspaceId& workspaceID, const std::optional<domain::ListId>& listID) const;
    // The task after the workspace check; "TASK_NOT_FOUND" when the store holds no such task in
    // that workspace; the account is checked again after the read.
    [[nodiscard]] QCoro::Task<domain::Task> existingTask(domain::WorkspaceId workspaceID,
                                                         domain::TaskId taskID);

    // The bodies of the read-only tools; the success object.
    [[nodiscard]] QCoro::Task<LocalMCPJSON> runReadTool(std::string name,
                                                        LocalMCPJSONObject arguments,
                                                        LocalMCPToolLimits limits);
    // The bodies of the tools that change data: resolves the workspace (and the task) the call
    // names and runs the tool's body; "UNKNOWN_TOOL" for another name, only after the task lookup.
    [[nodiscard]] QCoro::Task<LocalMCPJSON> runMutationTool(std::string name,
                                                            LocalMCPJSONObject arguments);

    // The task patch of "update_task" over its seven patch keys (other members are ignored): reads
    // and checks every present group first, then commits content, schedule, assignees and pin in
    // that order, each after a workspace check. A schedule that changes nothing and a "pinned"
    // that is no boolean commit nothing. Answers the task as the last commit left it.
    [[nodiscard]] QCoro::Task<domain::Task> applyTaskPatch(domain::Task task,
                                                           LocalMCPJSONObject arguments);
    // "add_reminder", "update_reminder" or "delete_reminder" on the task's reminders, committed as
    // one schedule change that keeps due, rule and relative due; the task as committed.
    [[nodiscard]] QCoro::Task<domain::Task> changeReminders(std::string name, domain::Task task,
                                                            LocalMCPJSONObject arguments);

private:
    [[nodiscard]] QCoro::Task<LocalMCPJSON> createTasks(LocalMCPJSONObject arguments,
                                                        domain::WorkspaceId workspaceID);
    [[nodiscard]] QCoro::Task<LocalMCPJSON> changeList(std::string name,
                                                       LocalMCPJSONObject arguments,
                                                       domain::WorkspaceId workspaceID);
    [[nodiscard]] QCoro::Task<domain::Task> moveTask(domain::Task task,
                                                     LocalMCPJSONObject arguments);
    [[nodiscard]] QCoro::Task<domain::Task> changeSubtasks(std::string name, domain::Task task,
                                                           LocalMCPJSONObject arguments);
    [[nodiscard]] QCoro::Task<LocalMCPJSON> changeComments(std::string name, domain::Task task,
                                                           LocalMCPJSONObject arguments);
    // The action's value once it succeeded, counted as one committed mutation; its error thrown.
    template <class T>
    T counted(AccountActionResult<T> result);

    std::shared_ptr<const LocalMCPToolService> service_;
    runtime::CancellationToken cancellation_;
    std::int64_t committedMutations_ = 0;
};

template <class T>
T LocalMCPToolCall::counted(AccountActionResult<T> result) {
    if (!result) {
        throw result.error();
    }
    ++committedMutations_;
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// The code a failure of a tool call stands for, tested in this order: a `LocalMCPToolError`'s,
// an `AccountActionError`'s, a `domain::DomainError`'s, "STOPPED" for a
// `runtime::CancellationError`, else "LOCAL_MCP_OPERATION_FAILED".
[[nodiscard]] std::string toolFailureCode(const std::exception_ptr& failure);

// The due of an optional argument member: none when absent, else the member read as a due whose
// zone (for a scheduled due) passes `DueLogic::createIanaTimeZone` and whose instant passes
// `InstantLogic::createInstant`; throws the first refusal's `DomainError`.
[[nodiscard]] domain::Due dueArgument(const LocalMCPJSON* member);

// Throws "TASK_ASSIGNEE_NOT_CURRENT" at the first id that is no member of the state's workspace.
void requireCurrentAssignees(const std::vector<domain::UserId>& userIDs,
                             const local_db::LocalReadyTaskListState& state);

// The eleven-member summary of a task as the tools answer it.
[[nodiscard]] LocalMCPJSON taskSummary(const domain::Task& task);

}  // namespace quorla::app_logic
