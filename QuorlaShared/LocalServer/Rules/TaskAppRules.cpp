/*
 * Maps the name of an RPC method to the rule that answers it: a function from request bytes to
 * response bytes, and a flag saying whether the call needs an account. taskAppRule compares the
 * name with the methods it lists and hands the rest to sharingRule, whose table covers workspaces,
 * memberships and invitations. Both wrap their handlers with `typed`, which decodes the request,
 * runs the handler and encodes its response, so handlers deal in messages only. The flag is merely
 * reported; enforcing it is left to the caller.
 */
#include "LocalServer/Rules/TaskAppRules.h"

#include <array>
#include <utility>

#include "LocalServer/Rules/AIUnavailable.h"
#include "LocalServer/Rules/AttachmentUploads.h"
#include "LocalServer/Rules/AvatarUploads.h"
#include "LocalServer/Rules/BootstrapAccount.h"
#include "LocalServer/Rules/DeleteAccount.h"
#include "LocalServer/Rules/LaunchApp.h"
#include "LocalServer/Rules/ListPush.h"
#include "LocalServer/Rules/MaintenanceCalls.h"
#include "LocalServer/Rules/RegisterDevice.h"
#include "LocalServer/Rules/Sharing.h"
#include "LocalServer/Rules/SubmitSupportRequest.h"
#include "LocalServer/Rules/TaskPush.h"
#include "LocalServer/Rules/UpdateUserConfig.h"
#include "LocalServer/Wire/MessageEncoding.h"
#include "LocalServer/Wire/TaskAppErrors.h"

#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/maintenance.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/user_config.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::local_server {
namespace {

// A rule over typed messages: the request must decode, the response is encoded deterministically
// (the client compares bytes in its own tests, and stable bytes cost nothing).
template <class Request, class Response>
std::function<RuleResult(const RuleCall&, std::string_view)> typed(
    Response (*rule)(const RuleCall&, const Request&)) {
    // The lambda captures just the function pointer, so the returned function can be copied and
    // kept without depending on anything local. Request and Response are deduced from the
    // handler's signature, which is why the tables below name no message types.
    return [rule](const RuleCall& call, std::string_view bytes) -> RuleResult {
        Request request;
        // A request that does not parse ends the call with a status before the rule runs, so it
        // cannot have changed anything.
        if (!request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            return std::unexpected(invalidRequestStatus("The request message does not read."));
        }
        return encodeDeterministically(rule(call, request));
    };
}

// The same for a rule that may end the call with a status.
template <class Request, class Response>
std::function<RuleResult(const RuleCall&, std::string_view)> typed(
    std::expected<Response, RpcStatus> (*rule)(const RuleCall&, const Request&)) {
    // A handler returning std::expected<Response, RpcStatus> fits both overloads; this one is
    // chosen because its parameter is the more specialized. Were it removed, the first overload
    // would take such a handler, treat the whole std::expected as the message and fail to compile
    // when encoding it.
    return [rule](const RuleCall& call, std::string_view bytes) -> RuleResult {
        Request request;
        if (!request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            return std::unexpected(invalidRequestStatus("The request message does not read."));
        }
        // A status goes back as the call's error and no response is encoded. A refusal carried
        // inside a response message, such as `rejected`, counts as success here and is encoded
        // like any other answer.
        const auto response = rule(call, request);
        if (!response) {
            return std::unexpected(response.error());
        }
        return encodeDeterministically(*response);
    };
}

std::optional<TaskAppRule> sharingRule(std::string_view method) {
    using Run = std::function<RuleResult(const RuleCall&, std::string_view)>;
    // Built once, on the first lookup, and shared by later ones. The size must be kept in step
    // with the entries: one too many does not compile, but one too few leaves a last entry with an
    // empty name and an empty function, which an empty method name would match.
    static const std::array<std::pair<std::string_view, Run>, 11> rules = {{
        {"EnsurePersonalWorkspace", typed(&ensurePersonalWorkspaceCall)},
        {"CreateSharedWorkspace", typed(&createSharedWorkspaceCall)},
        {"RenameWorkspace", typed(&renameWorkspaceCall)},
        {"UpdateWorkspaceImageCompression", typed(&updateWorkspaceImageCompressionCall)},
        {"RemoveWorkspaceMember", typed(&removeWorkspaceMemberCall)},
        {"LeaveWorkspace", typed(&leaveWorkspaceCall)},
        {"DeleteWorkspace", typed(&deleteWorkspaceCall)},
        {"CreateInvitation", typed(&createInvitationCall)},
        {"AcceptInvitation", typed(&acceptInvitationCall)},
        {"UpdateMembershipProfile", typed(&updateMembershipProfileCall)},
        {"UpdateMembershipNotificationSettings", typed(&updateMembershipNotificationSettingsCall)},
    }};
    // Names are compared whole and with case, so "renameWorkspace" does not find
    // "RenameWorkspace". The function is copied into the result, and the table stays as it is.
    for (const auto& [name, run] : rules) {
        if (name == method) {
            return TaskAppRule{.needsAccount = true, .run = run};
        }
    }
    // The final answer for an unknown name, since taskAppRule asks this function last and passes
    // its result on unchanged.
    return std::nullopt;
}

}  // namespace

std::optional<TaskAppRule> taskAppRule(std::string_view method) {
    // The one method offered without an account; the other branches and every entry of the sharing
    // table set needsAccount to true. A handler registered this way must not count on a signed-in
    // user.
    if (method == "LaunchApp") {
        return TaskAppRule{.needsAccount = false, .run = typed(&launchApp)};
    }
    if (method == "BootstrapAccount") {
        return TaskAppRule{.needsAccount = true, .run = typed(&bootstrapAccountCall)};
    }
    if (method == "DeleteAccount") {
        return TaskAppRule{.needsAccount = true, .run = typed(&deleteAccountCall)};
    }
    if (method == "RegisterDevice") {
        return TaskAppRule{.needsAccount = true, .run = typed(&registerDeviceCall)};
    }
    if (method == "UpdateUserConfig") {
        return TaskAppRule{.needsAccount = true, .run = typed(&updateUserConfigCall)};
    }
    // Needs the account because the handler uses the caller's uid both in the file's name and as
    // part of the operation's key.
    if (method == "SubmitSupportRequest") {
        return TaskAppRule{.needsAccount = true, .run = typed(&submitSupportRequestCall)};
    }
    if (method == "PushTaskMutations") {
        return TaskAppRule{.needsAccount = true, .run = typed(&pushTaskMutations)};
    }
    if (method == "PushListMutations") {
        return TaskAppRule{.needsAccount = true, .run = typed(&pushListMutations)};
    }
    if (method == "PurgeExpiredCompletedTasks") {
        return TaskAppRule{.needsAccount = true, .run = typed(&purgeExpiredCompletedTasks)};
    }
    if (method == "RequestRecurrenceRepair") {
        return TaskAppRule{.needsAccount = true, .run = typed(&requestRecurrenceRepair)};
    }
    if (method == "ExtractTaskCandidates") {
        return TaskAppRule{.needsAccount = true, .run = typed(&extractTaskCandidates)};
    }
    if (method == "PrepareAttachmentUpload") {
        return TaskAppRule{.needsAccount = true, .run = typed(&prepareAttachmentUploadCall)};
    }
    if (method == "CompleteAttachmentUpload") {
        return TaskAppRule{.needsAccount = true, .run = typed(&completeAttachmentUploadCall)};
    }
    if (method == "IssueWorkspaceAttachmentGrant") {
        return TaskAppRule{.needsAccount = true, .run = typed(&issueWorkspaceAttachmentGrantCall)};
    }
    if (method == "PrepareAvatarUpload") {
        return TaskAppRule{.needsAccount = true, .run = typed(&prepareAvatarUploadCall)};
    }
    if (method == "CreateTasksFromAI") {
        return TaskAppRule{.needsAccount = true, .run = typed(&createTasksFromAI)};
    }
    // Reached only by names that matched nothing above, as every branch returns.
    // "RenameWorkspace", for example, fails each comparison here, matches the third entry of the
    // sharing table and comes back with needsAccount true. A name put in both places would be
    // answered by the branch above, never by the table.
    return sharingRule(method);
}

}  // namespace quorla::local_server
