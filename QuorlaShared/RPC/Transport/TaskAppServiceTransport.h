// The task service as the application logic sees it: every TaskAppRPC operation as one
// authorised gRPC-Web call, with its notices raised under the call's policy.
#pragma once

#include <memory>
#include <string>

#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "RPC/Protocol/GrpcWebClient.h"
#include "RPC/Transport/RPCCallSteps.h"

namespace quorla::app_logic {
class ClientMetadataProviding;
class IDTokenProvider;
}  // namespace quorla::app_logic

namespace quorla::rpc {

class TaskAppServiceClient;

// Holds two service clients over the one HTTP client and metadata provider: a 70 s one for
// extractTaskCandidates and a 15 s one for everything else, and nothing between calls. Each call
// asks `makeErrorHandler` for its handler first, then reads its policy, obtains a fresh ID token
// ("authorization: Bearer <token>"; none for launchApp, a forced refresh for deleteAccount only),
// calls, and offers the failure's or the answer's notices in order before it returns or throws.
// The task and list pushes always use serverMessagesOnly; updateMembershipNotificationSettings,
// requestRecurrenceRepair and purgeExpiredCompletedTasks raise no notice and ask for no handler;
// extractTaskCandidates offers no notice for an answer. A cancelled call ends with
// runtime::CancellationError and no notice, even when an answer came. Calls may run concurrently
// and keep what they need, so the transport may be released while they run.
class TaskAppServiceTransport final : public app_logic::TaskAppRPC {
public:
    TaskAppServiceTransport(std::string host,
                            std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
                            std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
                            RPCHttpClient httpClient, MakeRPCNoticeHandler makeErrorHandler);

    [[nodiscard]] QCoro::Task<taskapp::v1::ExtractTaskCandidatesResponse> extractTaskCandidates(
        const taskapp::v1::ExtractTaskCandidatesRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::LaunchAppResponse> launchApp(
        const taskapp::v1::LaunchAppRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::BootstrapAccountResponse> bootstrapAccount(
        const taskapp::v1::BootstrapAccountRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::DeleteAccountResponse> deleteAccount(
        const taskapp::v1::DeleteAccountRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::RegisterDeviceResponse> registerDevice(
        const taskapp::v1::RegisterDeviceRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::SubmitSupportRequestResponse> submitSupportRequest(
        const taskapp::v1::SubmitSupportRequestRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::EnsurePersonalWorkspaceResponse> ensurePersonalWorkspace(
        const taskapp::v1::EnsurePersonalWorkspaceRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::CreateSharedWorkspaceResponse> createSharedWorkspace(
        const taskapp::v1::CreateSharedWorkspaceRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::RenameWorkspaceResponse> renameWorkspace(
        const taskapp::v1::RenameWorkspaceRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::UpdateWorkspaceImageCompressionResponse>
    updateWorkspaceImageCompression(
        const taskapp::v1::UpdateWorkspaceImageCompressionRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::RemoveWorkspaceMemberResponse> removeWorkspaceMember(
        const taskapp::v1::RemoveWorkspaceMemberRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::LeaveWorkspaceResponse> leaveWorkspace(
        const taskapp::v1::LeaveWorkspaceRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::DeleteWorkspaceResponse> deleteWorkspace(
        const taskapp::v1::DeleteWorkspaceRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::CreateInvitationResponse> createInvitation(
        const taskapp::v1::CreateInvitationRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::AcceptInvitationResponse> acceptInvitation(
        const taskapp::v1::AcceptInvitationRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::UpdateMembershipProfileResponse> updateMembershipProfile(
        const taskapp::v1::UpdateMembershipProfileRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::UpdateMembershipNotificationSettingsResponse>
    updateMembershipNotificationSettings(
        const taskapp::v1::UpdateMembershipNotificationSettingsRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PrepareAvatarUploadResponse> prepareAvatarUpload(
        const taskapp::v1::PrepareAvatarUploadRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PrepareAttachmentUploadResponse> prepareAttachmentUpload(
        const taskapp::v1::PrepareAttachmentUploadRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::CompleteAttachmentUploadResponse>
    completeAttachmentUpload(const taskapp::v1::CompleteAttachmentUploadRequest& request,
                             runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::IssueWorkspaceAttachmentGrantResponse>
    issueWorkspaceAttachmentGrant(const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request,
                                  runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PushListMutationsResponse> pushListMutations(
        const taskapp::v1::PushListMutationsRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::RequestRecurrenceRepairResponse> requestRecurrenceRepair(
        const taskapp::v1::RequestRecurrenceRepairRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PurgeExpiredCompletedTasksResponse>
    purgeExpiredCompletedTasks(const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
                               runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PushTaskMutationsResponse> pushTaskMutations(
        const taskapp::v1::PushTaskMutationsRequest& request,
        runtime::CallContext context) override;

    struct Parts;

private:
    std::shared_ptr<const Parts> parts_;
};

}  // namespace quorla::rpc
