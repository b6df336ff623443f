/*
 * Runs one tool call from its raw arguments to the response text and holds the access checks the
 * tools share. The run method checks the mutation limit, sends the call to the read or the
 * mutation side and measures the finished text. Tool bodies come back to workspaceState and
 * existingTask, which read the local store and throw unless the user may see what was asked for.
 * Cancellation and the account's validity are checked again after suspensions, as both can change
 * while a coroutine waits. Failures travel as exceptions, which toolFailureCode turns into codes.
 */
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"

#include <algorithm>
#include <exception>
#include <variant>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPPagination.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/Workspace.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

// Rethrows the stored exception to sort it by type; anything not listed gets the general code. The
// pointer must hold an exception, as rethrowing a null one is undefined.
std::string toolFailureCode(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const LocalMCPToolError& error) {
        return error.code();
    } catch (const AccountActionError& error) {
        return std::string(error.code());
    } catch (const domain::DomainError& error) {
        return error.code;
    } catch (const runtime::CancellationError&) {
        return kStopped;
    } catch (...) {
        return kLocalMcpOperationFailed;
    }
}

LocalMCPToolCall::LocalMCPToolCall(std::shared_ptr<const LocalMCPToolService> service,
                                   runtime::CancellationToken cancellation)
    : service_(std::move(service)), cancellation_(std::move(cancellation)) {}

QCoro::Task<std::string> LocalMCPToolCall::run(std::string name, std::string arguments,
                                               LocalMCPToolLimits limits) {
    requireCurrent();
    LocalMCPJSONObject map = valueOrThrow(LocalMCPTools::arguments(name, arguments));
    // Counted before any tool starts, so a call over the limit changes nothing. A count equal to
    // the limit passes.
    if (LocalMCPTools::mutationCount(name, map) > limits.mutationsPerCall) {
        throw LocalMCPToolError::withCode(kMcpMutationsPerCallExceeded);
    }
    const auto definitions = LocalMCPTools::definitions();
    const auto definition = std::ranges::find(definitions, name, &LocalMCPToolDefinition::name);
    LocalMCPJSON result;
    if (definition->readOnly) {
        auto reading = runReadTool(name, map, limits);
        result = co_await std::move(reading);
    } else {
        // Name and map are copied and not moved, because the workspace id is read from the map
        // again after the mutation.
        auto mutation = runMutationTool(name, map);
        result = co_await std::move(mutation);
        const domain::WorkspaceId workspaceID{valueOrThrow(requiredString("workspace_id", map))};
        // Access may have ended while the mutation ran, so the result is held back unless the user
        // still has it. No list is named, since the call may just have deleted or left one.
        auto access = workspaceState(workspaceID, std::nullopt, false);
        co_await std::move(access);
    }
    requireCurrent();
    std::string text = result.data();
    if (!LocalMCPPagination::responseTextFits(text, limits.responseBytes)) {
        throw LocalMCPToolError::withCode(kMcpResponseBytesExceeded);
    }
    co_return text;
}

// Cancellation is tested first, so a stopped call reports that even if the account is gone too.
void LocalMCPToolCall::requireCurrent() const {
    cancellation_.throwIfCancelled();
    if (!service_->isCurrent()) {
        throw LocalMCPToolError::withCode(kAccountNotAvailable);
    }
}

// Both queries lead to the same checks; includeTasks only chooses whether the tasks are loaded, so
// callers that just need the access check leave it false.
QCoro::Task<local_db::LocalReadyTaskListState> LocalMCPToolCall::workspaceState(
    domain::WorkspaceId workspaceID, std::optional<domain::ListId> listID, bool includeTasks) {
    requireCurrent();
    auto query = includeTasks ? store().observeInitialTaskList(userID(), listID, workspaceID)
                              : store().observeTaskListContext(userID(), listID, workspaceID);
    auto reading = read(std::move(query));
    auto state = co_await std::move(reading);
    co_return checkedWorkspaceState(std::move(state), workspaceID, listID);
}

local_db::LocalReadyTaskListState LocalMCPToolCall::checkedWorkspaceState(
    std::expected<local_db::LocalInitialTaskListState, local_db::LocalRepositoryReadError> state,
    const domain::WorkspaceId& workspaceID, const std::optional<domain::ListId>& listID) const {
    if (!state) {
        throw state.error();
    }
    requireCurrent();
    auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
    // The null test has to stay first, as the rest reads through the pointer. Access needs the
    // workspace both in the user's own list and in a membership. A read that settled on another
    // list than the one asked for is refused; without a list id any selected list will do.
    const bool allowed = ready != nullptr && ready->user.id == userID() &&
                         std::ranges::find(ready->user.workspaceIds, workspaceID) !=
                             ready->user.workspaceIds.end() &&
                         ready->workspace.id == workspaceID &&
                         domain::findMembership(ready->workspace, userID()) != nullptr &&
                         (!listID || ready->selectedList.id == *listID);
    if (!allowed) {
        throw LocalMCPToolError::withCode(kWorkspaceAccessDenied);
    }
    return std::move(*ready);
}

QCoro::Task<domain::Task> LocalMCPToolCall::existingTask(domain::WorkspaceId workspaceID,
                                                         domain::TaskId taskID) {
    auto access = workspaceState(workspaceID, std::nullopt, false);
    co_await std::move(access);
    auto reading = read(store().observeTask(workspaceID, taskID));
    auto task = co_await std::move(reading);
    if (!task) {
        throw task.error();
    }
    // A task that does not exist and one of another workspace give the same error, so the answer
    // does not reveal which it was.
    if (!*task || (*task)->workspaceId != workspaceID) {
        throw LocalMCPToolError::withCode(kTaskNotFound);
    }
    requireCurrent();
    co_return std::move(**task);
}

}  // namespace quorla::app_logic
