// The typed client of taskapp.v1.TaskAppService: one unary call per method of the service.
#pragma once

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "RPC/Protocol/GrpcWebClient.h"
#include "RPC/Protocol/UnaryResponse.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::app_logic {
// A declaration is enough here, since the provider appears only inside a `std::shared_ptr` in a
// function's parameters.
class ClientMetadataProviding;
}

namespace quorla::rpc {

// Each method posts its request, encoded deterministically and unchanged, to
// "/taskapp.v1.TaskAppService/" followed by the method's name in the contract, with the given
// headers, and hands back the protocol client's answer. None throws: every failure is the
// answer's error. Methods take a cancellation that stops the request; calls may run concurrently.
class TaskAppServiceClient {
public:
    // Takes a ready protocol client, so callers can supply one with its own host, deadline and
    // interceptors; `makeTaskAppServiceClient` builds one from its parts. The pointer must not be
    // null.
    explicit TaskAppServiceClient(std::shared_ptr<const GrpcWebClient> client);

    // As in the methods that follow, `request` is encoded before the method returns, so it need
    // not outlive the call, and `headers` is taken by value, so pass a copy or move it in. Leaving
    // out the cancellation gives the caller no way to stop the call; it then ends by an answer, an
    // error or the deadline.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::GetRemoteMcpProfileResponse>>
    getRemoteMcpProfile(const taskapp::v1::GetRemoteMcpProfileRequest& request, RPCHeaders headers,
                        runtime::CancellationToken cancellation = {}) const;
    // Check `result` before reading it: on an error it holds no message, though `headers` and
    // `trailers` may still be filled.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::ListWorkspaceSummariesResponse>>
    listWorkspaceSummaries(const taskapp::v1::ListWorkspaceSummariesRequest& request,
                           RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::ListListSummariesResponse>>
    listListSummaries(const taskapp::v1::ListListSummariesRequest& request, RPCHeaders headers,
                      runtime::CancellationToken cancellation = {}) const;
    // An empty list can arrive as zero bytes, and these decode to a valid message, not to an
    // error.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::ListTasksResponse>> listTasks(
        const taskapp::v1::ListTasksRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    // A refusal by the server and a lost connection both come as an error; its `underlying` is
    // empty for the former.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::GetTaskResponse>> getTask(
        const taskapp::v1::GetTaskRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::SearchTasksResponse>> searchTasks(
        const taskapp::v1::SearchTasksRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    // Cancelling gives up on the answer; work the server has begun may still run to its end.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::ExtractTaskCandidatesResponse>>
    extractTaskCandidates(const taskapp::v1::ExtractTaskCandidatesRequest& request,
                          RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    // If this fails at the deadline, tasks may have been created all the same; sending the request
    // again could create them twice unless the server recognises it.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::CreateTasksFromAIResponse>>
    createTasksFromAi(const taskapp::v1::CreateTasksFromAIRequest& request, RPCHeaders headers,
                      runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::LaunchAppResponse>> launchApp(
        const taskapp::v1::LaunchAppRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::BootstrapAccountResponse>>
    bootstrapAccount(const taskapp::v1::BootstrapAccountRequest& request, RPCHeaders headers,
                     runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::DeleteAccountResponse>> deleteAccount(
        const taskapp::v1::DeleteAccountRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::RegisterDeviceResponse>> registerDevice(
        const taskapp::v1::RegisterDeviceRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::UpdateUserConfigResponse>>
    updateUserConfig(const taskapp::v1::UpdateUserConfigRequest& request, RPCHeaders headers,
                     runtime::CancellationToken cancellation = {}) const;
    // Like the other methods it keeps nothing of a failed request: the caller must hold on to the
    // content to send it again.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::SubmitSupportRequestResponse>>
    submitSupportRequest(const taskapp::v1::SubmitSupportRequestRequest& request,
                         RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::EnsurePersonalWorkspaceResponse>>
    ensurePersonalWorkspace(const taskapp::v1::EnsurePersonalWorkspaceRequest& request,
                            RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::CreateSharedWorkspaceResponse>>
    createSharedWorkspace(const taskapp::v1::CreateSharedWorkspaceRequest& request,
                          RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    // Two renames in flight are not ordered; the server may apply the earlier one last.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::RenameWorkspaceResponse>> renameWorkspace(
        const taskapp::v1::RenameWorkspaceRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::UpdateWorkspaceImageCompressionResponse>>
    updateWorkspaceImageCompression(
        const taskapp::v1::UpdateWorkspaceImageCompressionRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::RemoveWorkspaceMemberResponse>>
    removeWorkspaceMember(const taskapp::v1::RemoveWorkspaceMemberRequest& request,
                          RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    // A separate contract method from `removeWorkspaceMember`, with messages of its own; neither
    // falls back to the other.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::LeaveWorkspaceResponse>> leaveWorkspace(
        const taskapp::v1::LeaveWorkspaceRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    // The method does not ask for confirmation or check rights; it sends the request as it stands.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::DeleteWorkspaceResponse>> deleteWorkspace(
        const taskapp::v1::DeleteWorkspaceRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::CreateInvitationResponse>>
    createInvitation(const taskapp::v1::CreateInvitationRequest& request, RPCHeaders headers,
                     runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::AcceptInvitationResponse>>
    acceptInvitation(const taskapp::v1::AcceptInvitationRequest& request, RPCHeaders headers,
                     runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::UpdateMembershipProfileResponse>>
    updateMembershipProfile(const taskapp::v1::UpdateMembershipProfileRequest& request,
                            RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<
        UnaryResponse<taskapp::v1::UpdateMembershipNotificationSettingsResponse>>
    updateMembershipNotificationSettings(
        const taskapp::v1::UpdateMembershipNotificationSettingsRequest& request, RPCHeaders headers,
        runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::PrepareAvatarUploadResponse>>
    prepareAvatarUpload(const taskapp::v1::PrepareAvatarUploadRequest& request, RPCHeaders headers,
                        runtime::CancellationToken cancellation = {}) const;
    // Await this answer before `completeAttachmentUpload` when the second request needs something
    // from it; the class does not enforce the order.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::PrepareAttachmentUploadResponse>>
    prepareAttachmentUpload(const taskapp::v1::PrepareAttachmentUploadRequest& request,
                            RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::CompleteAttachmentUploadResponse>>
    completeAttachmentUpload(const taskapp::v1::CompleteAttachmentUploadRequest& request,
                             RPCHeaders headers,
                             runtime::CancellationToken cancellation = {}) const;
    // The grant is not kept here, so a caller that needs it again must store it or make another
    // call.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::IssueWorkspaceAttachmentGrantResponse>>
    issueWorkspaceAttachmentGrant(const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request,
                                  RPCHeaders headers,
                                  runtime::CancellationToken cancellation = {}) const;
    // A readable answer is a success of the call as a whole. Should it report on single mutations,
    // a refused one shows in the message and not as an error.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::PushListMutationsResponse>>
    pushListMutations(const taskapp::v1::PushListMutationsRequest& request, RPCHeaders headers,
                      runtime::CancellationToken cancellation = {}) const;
    // This class does no batching or splitting: all the mutations in the request are encoded into
    // one body for one call.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::PushTaskMutationsResponse>>
    pushTaskMutations(const taskapp::v1::PushTaskMutationsRequest& request, RPCHeaders headers,
                      runtime::CancellationToken cancellation = {}) const;
    // An error leaves open how many tasks the server had removed by then.
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::PurgeExpiredCompletedTasksResponse>>
    purgeExpiredCompletedTasks(const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
                               RPCHeaders headers,
                               runtime::CancellationToken cancellation = {}) const;
    [[nodiscard]] QCoro::Task<UnaryResponse<taskapp::v1::RequestRecurrenceRepairResponse>>
    requestRecurrenceRepair(const taskapp::v1::RequestRecurrenceRepairRequest& request,
                            RPCHeaders headers, runtime::CancellationToken cancellation = {}) const;

private:
    // The one way from the public methods to the protocol client. Its body is in the .cpp file,
    // which is enough because the methods that use it are defined there too; a member defined
    // elsewhere would find no body to instantiate. The cancellation has no default here, unlike in
    // the public methods, so a new method cannot forget to pass its own on.
    template <class Response, class Request>
    QCoro::Task<UnaryResponse<Response>> call(const char* method, const Request& request,
                                              RPCHeaders headers,
                                              runtime::CancellationToken cancellation) const;

    // Set once by the constructor and not changed by any method, so calls made at the same time
    // change no state of this class. Shared ownership lets several typed clients use one protocol
    // client with its interceptors and deadline.
    std::shared_ptr<const GrpcWebClient> client_;
};

// A client over a protocol client for `host` with the given deadline in seconds, gzip accepted
// in answers, and one interceptor that adds the client-metadata headers from `metadata`.
[[nodiscard]] std::shared_ptr<TaskAppServiceClient> makeTaskAppServiceClient(
    std::string host, std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
    RPCHttpClient httpClient, double timeoutSeconds);

}  // namespace quorla::rpc
