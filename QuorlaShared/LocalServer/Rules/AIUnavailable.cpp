/*
 * Answers the two AI calls without running a model or writing to the store. The first looks up the
 * caller's membership to choose its reason; the second refuses at once and reads neither the call
 * nor the request.
 */
#include "LocalServer/Rules/AIUnavailable.h"

#include <string>

#include "LocalServer/Store/ServerStore.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::local_server {

namespace v1 = taskapp::v1;

v1::ExtractTaskCandidatesResponse extractTaskCandidates(
    const RuleCall& call, const v1::ExtractTaskCandidatesRequest& request) {
    // Carries the lookup out of the read callback; the response is built after the read has ended.
    bool member = false;
    call.store.read([&](const StoreReader& reader) {
        member = reader.isMember(request.workspace_id().value(), call.uid);
    });
    v1::ExtractTaskCandidatesResponse response;
    auto& rejected = *response.mutable_rejected();
    // Comes first, so an outsider gets the same reason as for the other calls of a foreign
    // workspace.
    if (!member) {
        rejected.set_reason(v1::EXTRACT_TASK_CANDIDATES_REJECTION_REASON_MEMBERSHIP_NOT_FOUND);
        return response;
    }
    rejected.set_reason(v1::EXTRACT_TASK_CANDIDATES_REJECTION_REASON_AI_UNAVAILABLE);
    rejected.set_message(std::string(kAIUnavailableMessage));
    return response;
}

std::expected<v1::CreateTasksFromAIResponse, RpcStatus> createTasksFromAI(
    const RuleCall&, const v1::CreateTasksFromAIRequest&) {
    return std::unexpected(RpcStatus{.code = rpc_code::kUnavailable,
                                     .message = std::string(kAIUnavailableMessage),
                                     .details = {}});
}

}  // namespace quorla::local_server
