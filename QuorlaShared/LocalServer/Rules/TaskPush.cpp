/*
 * Applies a batch of task mutations in one store transaction and gives one result per mutation.
 * pushTaskMutations refuses a malformed push before the transaction opens, then runs each mutation
 * through answerOnce, which calls `answer` for an operation not answered before. `answer` decodes,
 * checks ids and membership, and passes the work on to the comment or the task rules. Around that,
 * the batch measures how many attachment bytes its removals and deletions free, and publishes one
 * total per workspace at the end.
 */
#include "LocalServer/Rules/TaskPush.h"

#include <cstdint>
#include <map>
#include <string>

#include <QLoggingCategory>

#include "LocalServer/Rules/CommentChanges.h"
#include "LocalServer/Rules/OperationAnswers.h"
#include "LocalServer/Rules/PushLimits.h"
#include "LocalServer/Rules/TaskChanges.h"
#include "LocalServer/Rules/WorkspaceFigures.h"
#include "LocalServer/Store/DocumentPath.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "LocalServer/Wire/TaskMutationReading.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;

// Passed to answerOnce with the caller and the operation id when a kept answer is looked up.
constexpr char kTaskAnswers[] = "task";

v1::TaskMutationResult rejected(const std::string& localOperationId,
                                v1::MutationRejectionReason reason) {
    v1::TaskMutationResult result;
    result.set_local_operation_id(localOperationId);
    result.mutable_rejected()->set_reason(reason);
    return result;
}

// Sets one of two effects: the placement after a move, otherwise the explicit statement that
// nothing in the client's projection changes.
v1::TaskMutationResult applied(const std::string& localOperationId,
                               const std::optional<sync::TaskPlacement>& placement) {
    v1::TaskMutationResult result;
    result.set_local_operation_id(localOperationId);
    auto& effect = *result.mutable_applied();
    if (placement) {
        auto& wire = *effect.mutable_task_placement();
        wire.mutable_list_id()->set_value(placement->listId.value);
        wire.set_order_key(placement->orderKey.value);
        wire.set_placement_revision(placement->placementRevision);
    } else {
        effect.mutable_no_projection_change();
    }
    return result;
}

// A refusal here becomes a result like any other, so one bad mutation does not stop those after
// it.
v1::TaskMutationResult answer(StoreWriter& writer, const std::string& uid,
                              const v1::TaskMutation& wire) {
    const auto& operationId = wire.local_operation_id();
    auto mutation = readTaskMutation(wire);
    if (!mutation) {
        return rejected(operationId, mutation.error());
    }
    // The cloud's database would refuse the documents' names, whatever the command.
    if (!isDocumentId(mutation->workspaceId.value) || !isDocumentId(mutation->taskId.value)) {
        return rejected(operationId, v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    }
    // Asked for each mutation, as one push may name several workspaces.
    if (!writer.isMember(mutation->workspaceId.value, uid)) {
        return rejected(operationId, v1::MUTATION_REJECTION_REASON_WORKSPACE_ACCESS_REVOKED);
    }
    // Every write of this mutation carries one stamp, later than every earlier one.
    const auto now = timestampOfMicroseconds(writer.stamp());
    if (isCommentCommand(mutation->command)) {
        const auto outcome = applyCommentChange(writer, uid, *mutation, now);
        return outcome ? applied(operationId, std::nullopt)
                       : rejected(operationId, outcome.error());
    }
    const auto outcome = applyTaskChange(writer, uid, *mutation, now);
    return outcome ? applied(operationId, *outcome) : rejected(operationId, outcome.error());
}

}  // namespace

std::expected<v1::PushTaskMutationsResponse, RpcStatus> pushTaskMutations(
    const RuleCall& call, const v1::PushTaskMutationsRequest& request) {
    // Checked outside the transaction, so a refused push stores no answers either.
    if (auto refused = refusedPush(request)) {
        return std::unexpected(std::move(*refused));
    }
    v1::PushTaskMutationsResponse response;
    call.store.write([&](StoreWriter& writer) {
        // Starts from an empty response, so a repeated run of this body would not add to results
        // of an earlier one; byteChanges is local for the same effect.
        response.Clear();
        // Only these take attachments away from the workspace, once applied: what their task's
        // attachments held before and after moves the workspace's published bytes.
        std::map<std::string, std::int64_t> byteChanges;
        for (const auto& mutation : request.mutations()) {
            const auto& operationId = mutation.local_operation_id();
            const bool takesAttachments =
                mutation.has_remove_attachment() || mutation.has_delete_task();
            const domain::WorkspaceId workspaceId{mutation.workspace_id().value()};
            const domain::TaskId taskId{mutation.task_id().value()};
            // Has to be measured before the mutation runs, because afterwards the attachments are
            // gone.
            const std::int64_t before =
                takesAttachments ? attachmentBytesOfTask(writer, workspaceId, taskId) : 0;
            *response.add_results() = answerOnce<v1::TaskMutationResult>(
                writer, call.uid, kTaskAnswers, operationId,
                [&] { return answer(writer, call.uid, mutation); },
                [&] { return rejected(operationId, v1::MUTATION_REJECTION_REASON_UNSPECIFIED); });
            // The last result is the one just added. It may be a kept answer from an earlier push,
            // and the caller may have left the workspace since, so membership is asked again.
            if (takesAttachments && response.results().rbegin()->has_applied() &&
                writer.isMember(workspaceId.value, call.uid)) {
                // A task going from 300 to 100 bytes adds -200. A resent removal finds 100 before
                // and after, and adds 0.
                byteChanges[workspaceId.value] +=
                    attachmentBytesOfTask(writer, workspaceId, taskId) - before;
            }
        }
        // Published after the loop, so removals of 200 and 50 bytes in one workspace become a
        // single change of -250.
        for (const auto& [workspaceId, change] : byteChanges) {
            publishWorkspaceByteChange(writer, domain::WorkspaceId{workspaceId}, change,
                                       call.settings);
        }
    });
    return response;
}

}  // namespace quorla::local_server
