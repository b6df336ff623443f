/*
 * Runs one tool call from raw name and argument text to a finished result. execute() is the outer
 * shell that turns what run() throws into an error result; run() checks the arguments and the
 * mutation limit, hands over to the read or mutation body and checks the response size.
 * workspaceState() and existingTask() read the local store and refuse data the user has no access
 * to. The cancellation token and the count of committed mutations are members, shared by these
 * steps, and execute() sets both anew for each call.
 */
#include "AppLogic/LocalMCP/LocalMCPToolService.h"

#include <algorithm>
#include <exception>
#include <variant>

#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "AppLogic/LocalMCP/LocalMCPArguments.h"
#include "AppLogic/LocalMCP/LocalMCPErrorCodes.h"
#include "AppLogic/LocalMCP/LocalMCPPagination.h"
#include "AppLogic/LocalMCP/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/LocalMCPTools.h"
#include "AppLogic/LocalMCP/LocalMCPValueOrThrow.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Workspace/Workspace.h"
#include "Runtime/CancellationError.h"

namespace quorla::app_logic {

namespace {

// The code a failure of a call stands for, tested in this order.
std::string failureCode(const std::exception_ptr& failure) {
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
        // Failures of other types get one general code, so their own text does not reach the
        // client.
        return kLocalMcpOperationFailed;
    }
}

// A client that read only the code of a failure after saved changes would retry the whole call
// and repeat them, so the message says how many were saved.
std::string failureMessage(const std::string& code, std::int64_t committed) {
    // With nothing saved the message is just the code. For the code UNKNOWN_TOOL, 1 gives
    // "UNKNOWN_TOOL (1 change was already saved)" and 3 gives "UNKNOWN_TOOL (3 changes were
    // already saved)".
    if (committed == 0) {
        return code;
    }
    const std::string count = std::to_string(committed);
    return code + (committed == 1 ? " (1 change was already saved)"
                                  : " (" + count + " changes were already saved)");
}

}  // namespace

LocalMCPToolService::LocalMCPToolService(
    domain::UserId userID, std::shared_ptr<const local_db::LocalInitialSyncStore> store,
    AccountActionBundle actions, Clock now, IdentifierSource generateID, std::string paginationKey,
    std::string defaultTimeZone, CurrentCheck isCurrent)
    : userID_(std::move(userID)),
      store_(std::move(store)),
      actions_(std::move(actions)),
      now_(std::move(now)),
      generateID_(std::move(generateID)),
      paginationKey_(std::move(paginationKey)),
      defaultTimeZone_(std::move(defaultTimeZone)),
      isCurrent_(std::move(isCurrent)) {}

QCoro::Task<LocalMCPToolResult> LocalMCPToolService::execute(
    std::string name, std::string arguments, LocalMCPToolLimits limits,
    runtime::CancellationToken cancellation) {
    // Both members belong to the service, not to the call: a second execute() on the same object
    // before this one ends would replace the count and the token it still uses.
    committedMutations_ = 0;
    cancellation_ = std::move(cancellation);
    std::exception_ptr failure;
    try {
        auto running = run(std::move(name), std::move(arguments), limits);
        const LocalMCPJSON result = co_await std::move(running);
        co_return LocalMCPToolResult{
            .json = result.data(), .isError = false, .committedMutations = committedMutations_};
    } catch (...) {
        failure = std::current_exception();
    }
    const std::string code = failureCode(failure);
    LocalMCPToolResult result =
        LocalMCPToolResult::error(code, failureMessage(code, committedMutations_));
    // error() sets the count to 0, so the real one is put back; changes saved before the failure
    // stay counted.
    result.committedMutations = committedMutations_;
    co_return result;
}

QCoro::Task<LocalMCPJSON> LocalMCPToolService::run(std::string name, std::string arguments,
                                                   LocalMCPToolLimits limits) {
    requireCurrent();
    LocalMCPJSONObject map = valueOrThrow(LocalMCPTools::arguments(name, arguments));
    // Compared before a tool body starts, so a call over the limit changes nothing. The limit
    // itself is allowed: with 4, a call counting 4 runs and one counting 5 throws.
    if (valueOrThrow(LocalMCPTools::mutationCount(name, arguments)) > limits.mutationsPerCall) {
        throw LocalMCPToolError::withCode(kMcpMutationsPerCallExceeded);
    }
    const auto definitions = LocalMCPTools::definitions();
    const auto definition = std::ranges::find(definitions, name, &LocalMCPToolDefinition::name);
    LocalMCPJSON result;
    if (definition->readOnly) {
        auto reading = runReadTool(name, map, limits);
        result = co_await std::move(reading);
    } else {
        auto mutation = runMutationTool(name, map);
        result = co_await std::move(mutation);
        // The state read here is discarded; the read matters for its check. If the user has no
        // access to the workspace after the mutation, the call ends in an error instead of the
        // result, with the committed count kept.
        const domain::WorkspaceId workspaceID{valueOrThrow(requiredString("workspace_id", map))};
        auto access = workspaceState(workspaceID, std::nullopt, false);
        co_await std::move(access);
    }
    // The account or the token may have changed while the body was suspended, so the result is
    // withheld unless both still hold.
    requireCurrent();
    // For a mutation this comes after the changes are made: an oversized response fails the call
    // but undoes nothing.
    if (!LocalMCPPagination::responseFits(result, limits.responseBytes)) {
        throw LocalMCPToolError::withCode(kMcpResponseBytesExceeded);
    }
    co_return result;
}

// Cancellation is tested first, so it wins when the account is no longer current either. Callers
// repeat this after a co_await, since both can change during the suspension.
void LocalMCPToolService::requireCurrent() const {
    cancellation_.throwIfCancelled();
    if (!isCurrent_()) {
        throw LocalMCPToolError::withCode(kAccountNotAvailable);
    }
}

QCoro::Task<local_db::LocalReadyTaskListState> LocalMCPToolService::workspaceState(
    domain::WorkspaceId workspaceID, std::optional<domain::ListId> listID, bool includeTasks) {
    requireCurrent();
    auto query = includeTasks ? store_->observeInitialTaskList(userID_, listID, workspaceID)
                              : store_->observeTaskListContext(userID_, listID, workspaceID);
    auto reading = read(std::move(query));
    auto state = co_await std::move(reading);
    if (!state) {
        throw state.error();
    }
    requireCurrent();
    // Points into state, so state must stay alive until the value is moved out at the end.
    auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
    // The null test comes first because the other tests dereference ready. User, workspace,
    // membership and, when one was asked for, the selected list must all match; each mismatch
    // gives the same code, so the client cannot tell which one failed.
    const bool allowed = ready != nullptr && ready->user.id == userID_ &&
                         std::ranges::find(ready->user.workspaceIds, workspaceID) !=
                             ready->user.workspaceIds.end() &&
                         ready->workspace.id == workspaceID &&
                         domain::findMembership(ready->workspace, userID_) != nullptr &&
                         (!listID || ready->selectedList.id == *listID);
    if (!allowed) {
        throw LocalMCPToolError::withCode(kWorkspaceAccessDenied);
    }
    co_return std::move(*ready);
}

QCoro::Task<domain::Task> LocalMCPToolService::existingTask(domain::WorkspaceId workspaceID,
                                                            domain::TaskId taskID) {
    // Access to the workspace is settled before the task is read, so a user without it gets the
    // access error whether or not the task exists.
    auto access = workspaceState(workspaceID, std::nullopt, false);
    co_await std::move(access);
    auto reading = read(store_->observeTask(workspaceID, taskID));
    auto task = co_await std::move(reading);
    if (!task) {
        throw task.error();
    }
    // The read can succeed and still hold no task. A task from another workspace is reported in
    // the same way as one that does not exist.
    if (!*task || (*task)->workspaceId != workspaceID) {
        throw LocalMCPToolError::withCode(kTaskNotFound);
    }
    requireCurrent();
    co_return std::move(**task);
}

}  // namespace quorla::app_logic
