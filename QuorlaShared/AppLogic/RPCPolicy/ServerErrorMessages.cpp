/*
 * Collects the user-facing texts out of decoded answers, with one overload per answer type so that
 * the argument's type picks the rule. Most overloads hand over to one of three templates: a single
 * rejection, a sharing rejection that may be left to a client prompt, or a list of results that
 * are rejected one by one. The templates rely only on the accessor names the generated messages
 * have in common. Nothing here filters by policy, so an empty text stays in the list.
 */
#include "AppLogic/RPCPolicy/ServerErrorMessages.h"

#include "AppLogic/WorkspaceSharing/WorkspaceInvitationFailureLogic.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/user_config.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic {
namespace {

// Every answer whose oneof `result` holds either a success or `rejected` with a `message`.
template <class Response>
std::vector<std::string> rejectionMessage(const Response& response) {
    // An unset message field reads as a default instance with an empty text, so without this check
    // a success would look like a refusal with an empty message.
    if (!response.has_rejected()) {
        return {};
    }
    // The list has one element even when the text is empty, which keeps a refusal without words
    // distinct from no refusal.
    return {response.rejected().message()};
}

// A sharing answer's refusal text, unless the client answers that refusal with a prompt of its
// own, which says it in the client's words.
template <class Response>
std::vector<std::string> sharingRejectionMessage(const Response& response) {
    // The reason is read only once a rejection is known to be there; otherwise hasOwnPrompt would
    // be asked about the field's default value.
    if (response.has_rejected() &&
        WorkspaceInvitationFailureLogic::hasOwnPrompt(response.rejected().reason())) {
        return {};
    }
    return rejectionMessage(response);
}

// Results that are not rejected leave no gap: rejected "a", a success, then rejected "" give "a"
// and "". An index in the returned list is therefore not an index into the results.
template <class Response>
std::vector<std::string> rejectedResultMessages(const Response& response) {
    std::vector<std::string> messages;
    for (const auto& result : response.results()) {
        if (result.has_rejected()) {
            messages.push_back(result.rejected().message());
        }
    }
    return messages;
}

}  // namespace

std::vector<std::string> serverErrorMessages(const taskapp::v1::LaunchAppResponse& response) {
    if (!response.has_update_required()) {
        return {};
    }
    return {response.update_required().message()};
}

// At most one text comes back, and the rejection is looked at before the retryable failure.
std::vector<std::string> serverErrorMessages(const taskapp::v1::DeleteAccountResponse& response) {
    if (response.has_rejected()) {
        return {response.rejected().message()};
    }
    if (response.has_retryable_failure()) {
        return {response.retryable_failure().message()};
    }
    return {};
}

// One answer can yield several messages here, as many as it has rejected results.
std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PushTaskMutationsResponse& response) {
    return rejectedResultMessages(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PushListMutationsResponse& response) {
    return rejectedResultMessages(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::SubmitSupportRequestResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::EnsurePersonalWorkspaceResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CreateSharedWorkspaceResponse& response) {
    return sharingRejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(const taskapp::v1::RenameWorkspaceResponse& response) {
    return sharingRejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateWorkspaceImageCompressionResponse& response) {
    return sharingRejectionMessage(response);
}

// Goes through the plain template, so the refusal text is returned whatever its reason;
// hasOwnPrompt is not consulted.
std::vector<std::string> serverErrorMessages(
    const taskapp::v1::RemoveWorkspaceMemberResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(const taskapp::v1::LeaveWorkspaceResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(const taskapp::v1::DeleteWorkspaceResponse& response) {
    return rejectionMessage(response);
}

// Both invitation answers can come back without a text although they were refused, namely when the
// client has its own prompt for the reason.
std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CreateInvitationResponse& response) {
    return sharingRejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::AcceptInvitationResponse& response) {
    return sharingRejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateMembershipProfileResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PrepareAvatarUploadResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PrepareAttachmentUploadResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CompleteAttachmentUploadResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::IssueWorkspaceAttachmentGrantResponse& response) {
    return rejectionMessage(response);
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateUserConfigResponse& response) {
    return rejectionMessage(response);
}

// The parameter has no name because nothing in the answer is read.
std::vector<std::string> serverErrorMessages(const taskapp::v1::BootstrapAccountResponse&) {
    return {};
}

std::vector<std::string> serverErrorMessages(const taskapp::v1::RegisterDeviceResponse&) {
    return {};
}

std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateMembershipNotificationSettingsResponse&) {
    return {};
}

}  // namespace quorla::app_logic
