// The one door through which application logic calls the server's task service.
#pragma once

#include <QCoro/QCoroTask>

#include "RPCContract/ServiceMessageDeclarations.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

// One operation per server method the logic uses, named after the method in lower camel case.
// What every implementation guarantees:
// - A returned response is the server's decoded answer; refusals the contract models inside an
//   answer (a `rejected` result, a retryable failure, an update requirement, rejected mutations)
//   arrive as answers, and their serverErrorMessages have already been offered as notices under
//   the context's notification policy.
// - A call whose context is cancelled before or during it ends with runtime::CancellationError and
//   offers no notice. Every other failure is an RPCFailure whose notice has already been decided.
// - An empty ID token ends the call with an authentication rejection without a code; client
//   metadata that fails its checks ends it, unsent, with an invalid request without a detail.
// - Calls on one instance may run concurrently; each reads its own context at its start.
class TaskAppRPC {
public:
    virtual ~TaskAppRPC() = default;

    [[nodiscard]] virtual QCoro::Task<taskapp::v1::ExtractTaskCandidatesResponse>
    extractTaskCandidates(const taskapp::v1::ExtractTaskCandidatesRequest& request,
                          runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::LaunchAppResponse> launchApp(
        const taskapp::v1::LaunchAppRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::BootstrapAccountResponse> bootstrapAccount(
        const taskapp::v1::BootstrapAccountRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::DeleteAccountResponse> deleteAccount(
        const taskapp::v1::DeleteAccountRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::RegisterDeviceResponse> registerDevice(
        const taskapp::v1::RegisterDeviceRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::SubmitSupportRequestResponse>
    submitSupportRequest(const taskapp::v1::SubmitSupportRequestRequest& request,
                         runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::EnsurePersonalWorkspaceResponse>
    ensurePersonalWorkspace(const taskapp::v1::EnsurePersonalWorkspaceRequest& request,
                            runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::CreateSharedWorkspaceResponse>
    createSharedWorkspace(const taskapp::v1::CreateSharedWorkspaceRequest& request,
                          runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::RenameWorkspaceResponse> renameWorkspace(
        const taskapp::v1::RenameWorkspaceRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::UpdateWorkspaceImageCompressionResponse>
    updateWorkspaceImageCompression(
        const taskapp::v1::UpdateWorkspaceImageCompressionRequest& request,
        runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::RemoveWorkspaceMemberResponse>
    removeWorkspaceMember(const taskapp::v1::RemoveWorkspaceMemberRequest& request,
                          runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::LeaveWorkspaceResponse> leaveWorkspace(
        const taskapp::v1::LeaveWorkspaceRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::DeleteWorkspaceResponse> deleteWorkspace(
        const taskapp::v1::DeleteWorkspaceRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::CreateInvitationResponse> createInvitation(
        const taskapp::v1::CreateInvitationRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::AcceptInvitationResponse> acceptInvitation(
        const taskapp::v1::AcceptInvitationRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::UpdateMembershipProfileResponse>
    updateMembershipProfile(const taskapp::v1::UpdateMembershipProfileRequest& request,
                            runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::UpdateMembershipNotificationSettingsResponse>
    updateMembershipNotificationSettings(
        const taskapp::v1::UpdateMembershipNotificationSettingsRequest& request,
        runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::PrepareAvatarUploadResponse> prepareAvatarUpload(
        const taskapp::v1::PrepareAvatarUploadRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::PrepareAttachmentUploadResponse>
    prepareAttachmentUpload(const taskapp::v1::PrepareAttachmentUploadRequest& request,
                            runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::CompleteAttachmentUploadResponse>
    completeAttachmentUpload(const taskapp::v1::CompleteAttachmentUploadRequest& request,
                             runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::IssueWorkspaceAttachmentGrantResponse>
    issueWorkspaceAttachmentGrant(const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request,
                                  runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::PushListMutationsResponse> pushListMutations(
        const taskapp::v1::PushListMutationsRequest& request, runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::RequestRecurrenceRepairResponse>
    requestRecurrenceRepair(const taskapp::v1::RequestRecurrenceRepairRequest& request,
                            runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::PurgeExpiredCompletedTasksResponse>
    purgeExpiredCompletedTasks(const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
                               runtime::CallContext context) = 0;
    [[nodiscard]] virtual QCoro::Task<taskapp::v1::PushTaskMutationsResponse> pushTaskMutations(
        const taskapp::v1::PushTaskMutationsRequest& request, runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
