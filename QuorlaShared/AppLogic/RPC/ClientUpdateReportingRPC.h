// A server interface that tells the client update gate of every update requirement the server
// answers, before the caller sees the failure.
#pragma once

#include <functional>
#include <memory>

#include "AppLogic/Bootstrap/ClientUpdatePolicy.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace quorla::app_logic {

// Forwards every operation to the wrapped interface with its request and context unchanged. When
// a call fails with an RPCFailure requiring a client update, the policy it carries is awaited in
// `onUpdateRequired` and then the same exception object is rethrown; every other outcome passes
// untouched. The launch check, the recurrence repair and the completed-task purge never report.
// Holds no state of its own: calls may run at once, and each failing one reports once.
class ClientUpdateReportingRPC final : public TaskAppRPC {
public:
    // Must not throw; it delays the caller's failure for as long as it runs.
    using UpdateRequiredCallback = std::function<QCoro::Task<void>(ClientUpdatePolicy)>;

    // Neither argument is checked here. `rpc` must not be null, since the forwards dereference it.
    // `onUpdateRequired` must hold a function: calling an empty one throws std::bad_function_call,
    // which the caller would then get in place of the server's failure.
    ClientUpdateReportingRPC(std::shared_ptr<TaskAppRPC> rpc,
                             UpdateRequiredCallback onUpdateRequired);

    // The task finishes only after the callback when an update is required, so a caller that shows
    // an error does so after the gate has been told.
    [[nodiscard]] QCoro::Task<taskapp::v1::ExtractTaskCandidatesResponse> extractTaskCandidates(
        const taskapp::v1::ExtractTaskCandidatesRequest& request,
        runtime::CallContext context) override;
    // The caller of the launch check has to read an update requirement from the failure itself.
    [[nodiscard]] QCoro::Task<taskapp::v1::LaunchAppResponse> launchApp(
        const taskapp::v1::LaunchAppRequest& request, runtime::CallContext context) override;
    // Unlike the launch check this one reports, so a requirement that first shows up during
    // bootstrap still reaches the gate.
    [[nodiscard]] QCoro::Task<taskapp::v1::BootstrapAccountResponse> bootstrapAccount(
        const taskapp::v1::BootstrapAccountRequest& request, runtime::CallContext context) override;
    // A caller that tries again after a failure starts the new call after the report has finished.
    // If the second call is refused for the same reason, it reports again: two failed calls, two
    // reports.
    [[nodiscard]] QCoro::Task<taskapp::v1::DeleteAccountResponse> deleteAccount(
        const taskapp::v1::DeleteAccountRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::RegisterDeviceResponse> registerDevice(
        const taskapp::v1::RegisterDeviceRequest& request, runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::SubmitSupportRequestResponse> submitSupportRequest(
        const taskapp::v1::SubmitSupportRequestRequest& request,
        runtime::CallContext context) override;
    // Awaiting the task gives the wrapped call's response or its exception; the wrapper adds no
    // result or error of its own as long as the callback keeps its contract.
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
    // Only the update requirement is singled out. A refusal for another reason, such as a missing
    // permission, reaches the caller without the callback being run.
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
    // A successful response is not inspected, so the callback runs for a thrown requirement only.
    [[nodiscard]] QCoro::Task<taskapp::v1::PrepareAvatarUploadResponse> prepareAvatarUpload(
        const taskapp::v1::PrepareAvatarUploadRequest& request,
        runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::PrepareAttachmentUploadResponse> prepareAttachmentUpload(
        const taskapp::v1::PrepareAttachmentUploadRequest& request,
        runtime::CallContext context) override;
    // The steps of an upload are separate calls here, and nothing is remembered between them: a
    // requirement reported while preparing does not stop this call from being sent.
    [[nodiscard]] QCoro::Task<taskapp::v1::CompleteAttachmentUploadResponse>
    completeAttachmentUpload(const taskapp::v1::CompleteAttachmentUploadRequest& request,
                             runtime::CallContext context) override;
    [[nodiscard]] QCoro::Task<taskapp::v1::IssueWorkspaceAttachmentGrantResponse>
    issueWorkspaceAttachmentGrant(const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request,
                                  runtime::CallContext context) override;
    // Reports before a push client can see the failure, so the gate learns of it even if the
    // client's caller replaces the exception.
    [[nodiscard]] QCoro::Task<taskapp::v1::PushListMutationsResponse> pushListMutations(
        const taskapp::v1::PushListMutationsRequest& request,
        runtime::CallContext context) override;
    // No report: the task is the wrapped interface's own, and its failure arrives without the
    // delay of a callback.
    [[nodiscard]] QCoro::Task<taskapp::v1::RequestRecurrenceRepairResponse> requestRecurrenceRepair(
        const taskapp::v1::RequestRecurrenceRepairRequest& request,
        runtime::CallContext context) override;
    // No report here either; a caller that wants the gate to know must pass the requirement on
    // itself.
    [[nodiscard]] QCoro::Task<taskapp::v1::PurgeExpiredCompletedTasksResponse>
    purgeExpiredCompletedTasks(const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
                               runtime::CallContext context) override;
    // Failures reach the push backend only after the callback has finished, so the backend's
    // return of the batch for retry waits for it too.
    [[nodiscard]] QCoro::Task<taskapp::v1::PushTaskMutationsResponse> pushTaskMutations(
        const taskapp::v1::PushTaskMutationsRequest& request,
        runtime::CallContext context) override;

private:
    // Shared with whoever else holds the interface, and never replaced after construction.
    std::shared_ptr<TaskAppRPC> rpc_;
    // Copied into each reporting call, so a call still running has its own callback even after
    // this object is gone. State the callback refers to must outlive those calls.
    UpdateRequiredCallback onUpdateRequired_;
};

}  // namespace quorla::app_logic
