// The texts a successful answer carries for the user: what the server wrote when it refused the
// request inside the answer.
#pragma once

#include <string>
#include <vector>

#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::app_logic {

// Every function gives the messages as the server wrote them, empty ones included; which of them
// become notices is the call's notice policy (RPCNoticeSelection::responseNotices).

// The message of an update requirement; none when the version is served.
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::LaunchAppResponse& response);
// The message of a refusal or a retryable failure; none for a deletion done or accepted.
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::DeleteAccountResponse& response);
// The message of every rejected result, in the order of the results.
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PushTaskMutationsResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PushListMutationsResponse& response);

// The message of the rejection when the result is `rejected`; none for a success or no result,
// and none for a sharing refusal the client answers with a prompt of its own
// (WorkspaceInvitationFailureLogic::hasOwnPrompt).
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::SubmitSupportRequestResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::EnsurePersonalWorkspaceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CreateSharedWorkspaceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::RenameWorkspaceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateWorkspaceImageCompressionResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::RemoveWorkspaceMemberResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::LeaveWorkspaceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::DeleteWorkspaceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CreateInvitationResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::AcceptInvitationResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateMembershipProfileResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PrepareAvatarUploadResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::PrepareAttachmentUploadResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::CompleteAttachmentUploadResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::IssueWorkspaceAttachmentGrantResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateUserConfigResponse& response);

// Answers that never carry a message for the user.
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::BootstrapAccountResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::RegisterDeviceResponse& response);
[[nodiscard]] std::vector<std::string> serverErrorMessages(
    const taskapp::v1::UpdateMembershipNotificationSettingsResponse& response);

}  // namespace quorla::app_logic
