/*
 * Carries each service method as one call assembled from shared steps: make a notice handler,
 * fetch a token, send the request through a client, then unwrap the answer or throw. The public
 * methods only pick one of four flows: standardCall for most, silentCall where nothing is shown,
 * extractCall with its longer timeout, launchCall without a token. They are plain functions that
 * copy the request and the pointer to the shared parts into the flow's coroutine, so neither the
 * caller's request nor the transport has to outlive the returned task.
 */
#include "RPC/Transport/TaskAppServiceTransport.h"

#include <optional>
#include <utility>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "RPC/Service/TaskAppServiceClient.h"
#include "taskapp/v1/service.pb.h"

namespace quorla::rpc {

// What the calls share. Each flow holds it through its own shared_ptr to const, so a running call
// keeps the clients, the provider and the handler factory alive even if the transport is destroyed
// meanwhile.
struct TaskAppServiceTransport::Parts {
    std::shared_ptr<TaskAppServiceClient> extractionClient;
    std::shared_ptr<TaskAppServiceClient> client;
    std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider;
    MakeRPCNoticeHandler makeErrorHandler;
};

namespace {

namespace v1 = taskapp::v1;
using runtime::RPCErrorNotificationPolicy;
using TransportParts = TaskAppServiceTransport::Parts;

constexpr double kGeneralTimeoutSeconds = 15;
// Used only for the client behind extractTaskCandidates; every other method goes through the
// client built with 15.
constexpr double kExtractionTimeoutSeconds = 70;

// Pointer to a const member function of the client. Response and Request are deduced from it, so
// passing a request of another type than the method takes does not compile. The method takes its
// request by reference, which is why the flows keep the request in their own frame until the
// answer is in.
template <class Response, class Request>
using ClientMethod = QCoro::Task<UnaryResponse<Response>> (TaskAppServiceClient::*)(
    const Request&, RPCHeaders, runtime::CancellationToken) const;

// What standardCall varies between methods. forceRefresh goes on to the provider unchanged;
// deleteAccount is the one method that sets it.
struct StandardShape {
    bool forceRefresh = false;
    // Replaces the caller's policy (the pushes).
    std::optional<RPCErrorNotificationPolicy> fixedPolicy;
};

// Takes the parts by reference, so the caller must hold its shared_ptr across the await.
QCoro::Task<app_logic::RPCNoticeHandler> noticeHandler(const TransportParts& parts) {
    auto pending = parts.makeErrorHandler();
    co_return co_await std::move(pending);
}

// The common flow, with the handler made first so that a failure to get a token can already be
// shown. The arguments are taken by value because the coroutine may suspend at each co_await and
// still reads them afterwards.
template <class Response, class Request>
QCoro::Task<Response> standardCall(std::shared_ptr<const TransportParts> parts,
                                   ClientMethod<Response, Request> method, Request request,
                                   runtime::CallContext context, StandardShape shape) {
    const auto handler = co_await noticeHandler(*parts);
    // A fixed policy overrides the caller's, and the one chosen here governs the token step as
    // well as the answer.
    const auto policy = shape.fixedPolicy.value_or(context.notificationPolicy);
    auto authorizing = authorizationHeaders(parts->idTokenProvider, shape.forceRefresh, &handler,
                                            policy, context.cancellation);
    auto headers = co_await std::move(authorizing);
    auto calling = ((*parts->client).*method)(request, std::move(headers), context.cancellation);
    auto response = co_await std::move(calling);
    // unwrapResponse takes the handler by reference; it lives in this frame, which stays until the
    // await ends. A cancellation that arrived during the call is found there before the answer is
    // read.
    auto unwrapping = unwrapResponse(std::move(response), handler, policy, context.cancellation);
    co_return co_await std::move(unwrapping);
}

// The flow for calls that show nothing: no handler is made, the caller's notification policy is
// not read, and server messages in a successful answer are not offered. A missing token or a
// failed answer is still thrown as RPCFailure.
template <class Response, class Request>
QCoro::Task<Response> silentCall(std::shared_ptr<const TransportParts> parts,
                                 ClientMethod<Response, Request> method, Request request,
                                 runtime::CallContext context) {
    // With a null handler offerNotice returns at once, so the policy passed here has no effect.
    auto authorizing =
        authorizationHeaders(parts->idTokenProvider, false, nullptr,
                             RPCErrorNotificationPolicy::allFailures, context.cancellation);
    auto headers = co_await std::move(authorizing);
    context.cancellation.throwIfCancelled();
    auto calling = ((*parts->client).*method)(request, std::move(headers), context.cancellation);
    auto response = co_await std::move(calling);
    // Comes before the result is read: a caller that cancelled during the call gets
    // CancellationError, whether the server answered with a value or an error.
    context.cancellation.throwIfCancelled();
    if (!response.result) {
        // Gives the same classification as failCall, without the notice.
        throw rpcFailure(std::make_exception_ptr(std::move(response.result.error())));
    }
    co_return std::move(*response.result);
}

// Differs from standardCall in its client and in calling failCall directly instead of
// unwrapResponse, so server messages inside a successful answer are not offered. Notices for a
// failed call or a missing token follow the caller's policy.
QCoro::Task<v1::ExtractTaskCandidatesResponse> extractCall(
    std::shared_ptr<const TransportParts> parts, v1::ExtractTaskCandidatesRequest request,
    runtime::CallContext context) {
    const auto handler = co_await noticeHandler(*parts);
    const auto policy = context.notificationPolicy;
    auto authorizing =
        authorizationHeaders(parts->idTokenProvider, false, &handler, policy, context.cancellation);
    auto headers = co_await std::move(authorizing);
    // Keeps the request from being sent when the caller cancelled after authorizationHeaders made
    // its own check.
    context.cancellation.throwIfCancelled();
    auto calling = parts->extractionClient->extractTaskCandidates(request, std::move(headers),
                                                                  context.cancellation);
    auto response = co_await std::move(calling);
    context.cancellation.throwIfCancelled();
    if (!response.result) {
        // failCall ends by throwing, so the return below is reached only with a result.
        auto failing = failCall(std::move(response.result.error()), &handler, policy);
        co_await std::move(failing);
    }
    co_return std::move(*response.result);
}

// The one flow without a token: the provider is not asked and the client gets an empty header map,
// so no failure can come from the token step. The answer is unwrapped as in standardCall, server
// messages included.
QCoro::Task<v1::LaunchAppResponse> launchCall(std::shared_ptr<const TransportParts> parts,
                                              v1::LaunchAppRequest request,
                                              runtime::CallContext context) {
    const auto handler = co_await noticeHandler(*parts);
    const auto policy = context.notificationPolicy;
    auto calling = parts->client->launchApp(request, {}, context.cancellation);
    auto response = co_await std::move(calling);
    auto unwrapping = unwrapResponse(std::move(response), handler, policy, context.cancellation);
    co_return co_await std::move(unwrapping);
}

}  // namespace

// Builds two clients that differ only in their timeout and share host, metadata and HTTP client.
TaskAppServiceTransport::TaskAppServiceTransport(
    std::string host, std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
    std::shared_ptr<const app_logic::ClientMetadataProviding> metadata, RPCHttpClient httpClient,
    MakeRPCNoticeHandler makeErrorHandler) {
    // This client must be built first, because host and metadata are moved away into the second
    // one.
    auto extractionClient =
        makeTaskAppServiceClient(host, metadata, httpClient, kExtractionTimeoutSeconds);
    auto client = makeTaskAppServiceClient(std::move(host), std::move(metadata), httpClient,
                                           kGeneralTimeoutSeconds);
    parts_ = std::make_shared<const Parts>(Parts{.extractionClient = std::move(extractionClient),
                                                 .client = std::move(client),
                                                 .idTokenProvider = std::move(idTokenProvider),
                                                 .makeErrorHandler = std::move(makeErrorHandler)});
}

QCoro::Task<v1::ExtractTaskCandidatesResponse> TaskAppServiceTransport::extractTaskCandidates(
    const v1::ExtractTaskCandidatesRequest& request, runtime::CallContext context) {
    return extractCall(parts_, request, std::move(context));
}

QCoro::Task<v1::LaunchAppResponse> TaskAppServiceTransport::launchApp(
    const v1::LaunchAppRequest& request, runtime::CallContext context) {
    return launchCall(parts_, request, std::move(context));
}

// The pattern of most methods below: the client method is chosen by member pointer, the caller's
// own policy applies, and the provider is asked without a forced refresh.
QCoro::Task<v1::BootstrapAccountResponse> TaskAppServiceTransport::bootstrapAccount(
    const v1::BootstrapAccountRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::bootstrapAccount, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

// Asks the provider with forceRefresh set before the account is deleted; if no token comes back,
// the delete request is not sent.
QCoro::Task<v1::DeleteAccountResponse> TaskAppServiceTransport::deleteAccount(
    const v1::DeleteAccountRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::deleteAccount, request, std::move(context),
                        {.forceRefresh = true, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::RegisterDeviceResponse> TaskAppServiceTransport::registerDevice(
    const v1::RegisterDeviceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::registerDevice, request, std::move(context),
                        {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::SubmitSupportRequestResponse> TaskAppServiceTransport::submitSupportRequest(
    const v1::SubmitSupportRequestRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::submitSupportRequest, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::EnsurePersonalWorkspaceResponse> TaskAppServiceTransport::ensurePersonalWorkspace(
    const v1::EnsurePersonalWorkspaceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::ensurePersonalWorkspace, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::CreateSharedWorkspaceResponse> TaskAppServiceTransport::createSharedWorkspace(
    const v1::CreateSharedWorkspaceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::createSharedWorkspace, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::RenameWorkspaceResponse> TaskAppServiceTransport::renameWorkspace(
    const v1::RenameWorkspaceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::renameWorkspace, request, std::move(context),
                        {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::UpdateWorkspaceImageCompressionResponse>
TaskAppServiceTransport::updateWorkspaceImageCompression(
    const v1::UpdateWorkspaceImageCompressionRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::updateWorkspaceImageCompression, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::RemoveWorkspaceMemberResponse> TaskAppServiceTransport::removeWorkspaceMember(
    const v1::RemoveWorkspaceMemberRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::removeWorkspaceMember, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::LeaveWorkspaceResponse> TaskAppServiceTransport::leaveWorkspace(
    const v1::LeaveWorkspaceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::leaveWorkspace, request, std::move(context),
                        {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::DeleteWorkspaceResponse> TaskAppServiceTransport::deleteWorkspace(
    const v1::DeleteWorkspaceRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::deleteWorkspace, request, std::move(context),
                        {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::CreateInvitationResponse> TaskAppServiceTransport::createInvitation(
    const v1::CreateInvitationRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::createInvitation, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::AcceptInvitationResponse> TaskAppServiceTransport::acceptInvitation(
    const v1::AcceptInvitationRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::acceptInvitation, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::UpdateMembershipProfileResponse> TaskAppServiceTransport::updateMembershipProfile(
    const v1::UpdateMembershipProfileRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::updateMembershipProfile, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

// Silent, so a failed save is not shown from here; the caller has to act on the thrown failure if
// the user should hear of it.
QCoro::Task<v1::UpdateMembershipNotificationSettingsResponse>
TaskAppServiceTransport::updateMembershipNotificationSettings(
    const v1::UpdateMembershipNotificationSettingsRequest& request, runtime::CallContext context) {
    return silentCall(parts_, &TaskAppServiceClient::updateMembershipNotificationSettings, request,
                      std::move(context));
}

QCoro::Task<v1::PrepareAvatarUploadResponse> TaskAppServiceTransport::prepareAvatarUpload(
    const v1::PrepareAvatarUploadRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::prepareAvatarUpload, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::PrepareAttachmentUploadResponse> TaskAppServiceTransport::prepareAttachmentUpload(
    const v1::PrepareAttachmentUploadRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::prepareAttachmentUpload, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::CompleteAttachmentUploadResponse> TaskAppServiceTransport::completeAttachmentUpload(
    const v1::CompleteAttachmentUploadRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::completeAttachmentUpload, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

QCoro::Task<v1::IssueWorkspaceAttachmentGrantResponse>
TaskAppServiceTransport::issueWorkspaceAttachmentGrant(
    const v1::IssueWorkspaceAttachmentGrantRequest& request, runtime::CallContext context) {
    return standardCall(parts_, &TaskAppServiceClient::issueWorkspaceAttachmentGrant, request,
                        std::move(context), {.forceRefresh = false, .fixedPolicy = std::nullopt});
}

// Fixes the policy at serverMessagesOnly, whatever the context asks for. For example, a push that
// fails on the network is thrown without a notice, while a failure carrying a TaskAppErrorDetail
// message is offered and then thrown.
QCoro::Task<v1::PushListMutationsResponse> TaskAppServiceTransport::pushListMutations(
    const v1::PushListMutationsRequest& request, runtime::CallContext context) {
    return standardCall(
        parts_, &TaskAppServiceClient::pushListMutations, request, std::move(context),
        {.forceRefresh = false, .fixedPolicy = RPCErrorNotificationPolicy::serverMessagesOnly});
}

QCoro::Task<v1::RequestRecurrenceRepairResponse> TaskAppServiceTransport::requestRecurrenceRepair(
    const v1::RequestRecurrenceRepairRequest& request, runtime::CallContext context) {
    return silentCall(parts_, &TaskAppServiceClient::requestRecurrenceRepair, request,
                      std::move(context));
}

// Silent like requestRecurrenceRepair: the caller learns of a failure only through the thrown
// error, and the policy in context is ignored.
QCoro::Task<v1::PurgeExpiredCompletedTasksResponse>
TaskAppServiceTransport::purgeExpiredCompletedTasks(
    const v1::PurgeExpiredCompletedTasksRequest& request, runtime::CallContext context) {
    return silentCall(parts_, &TaskAppServiceClient::purgeExpiredCompletedTasks, request,
                      std::move(context));
}

// Holds the same fixed policy as pushListMutations, so both pushes report failures in the same
// way.
QCoro::Task<v1::PushTaskMutationsResponse> TaskAppServiceTransport::pushTaskMutations(
    const v1::PushTaskMutationsRequest& request, runtime::CallContext context) {
    return standardCall(
        parts_, &TaskAppServiceClient::pushTaskMutations, request, std::move(context),
        {.forceRefresh = false, .fixedPolicy = RPCErrorNotificationPolicy::serverMessagesOnly});
}

}  // namespace quorla::rpc
