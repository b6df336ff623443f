/*
 * Sends typed requests as unary gRPC-Web calls and turns the raw answers back into typed ones.
 * Each public method picks a method name and a response type and passes on to `call`, which builds
 * the path, encodes the request and starts the protocol client's call; `decodedAnswer` then waits
 * for it and parses the bytes. Failed calls and undecodable bytes both end up in `result`. The
 * object holds just the shared protocol client, which `makeTaskAppServiceClient` sets up with its
 * deadline and metadata interceptor.
 */
#include "RPC/Service/TaskAppServiceClient.h"

#include <utility>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "RPC/Metadata/ClientMetadataInterceptor.h"
#include "RPC/Protocol/MessageEncoding.h"
#include "RPCContract/MethodPaths.h"
#include "taskapp/v1/service.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;

// Awaits the raw call and gives its answer a type. The task comes by value so that it lives in
// this coroutine's frame until it is done; a reference would dangle once `call` has returned.
// There are three ways out: the raw error passed on, a decode error made here, or the parsed
// message.
template <class Response>
QCoro::Task<UnaryResponse<Response>> decodedAnswer(QCoro::Task<RawUnaryResponse> pending) {
    auto raw = co_await std::move(pending);
    // `result` starts as an empty message so that the parse below can fill it in place. The
    // headers and trailers are moved out of `raw`, so from here on they are read from `response`.
    UnaryResponse<Response> response{.statusCode = raw.statusCode,
                                     .headers = std::move(raw.headers),
                                     .result = Response(),
                                     .trailers = std::move(raw.trailers)};
    // The protocol client's own failure goes through unchanged, with the status code, headers and
    // trailers it came with.
    if (!raw.result) {
        response.result = std::unexpected(std::move(raw.result.error()));
    } else if (!response.result->ParseFromString(*raw.result)) {
        // The bytes arrived but are not a valid `Response`. An empty body does not land here: zero
        // bytes are a valid protobuf message with all fields unset, as long as none is required.
        RPCClientError error;
        error.code = static_cast<int>(app_logic::RPCStatusCode::internalError);
        // The full name of the message tells which of the service's answers was unreadable, as the
        // methods share this template.
        error.message = "answer does not decode as " + Response::descriptor()->full_name();
        // Copied, not moved: the headers go back to the caller in `response` as well as inside the
        // error.
        error.metadata = response.headers;
        // Until here the status is the one that came with a message, 0 for success; it is
        // overwritten so that `statusCode` and the error's code agree.
        response.statusCode = error.code;
        // Replaces the message, which a failed parse may have left partly filled.
        response.result = std::unexpected(std::move(error));
    }
    co_return response;
}

}  // namespace

// Shares ownership of the protocol client, which must not be null, as each call dereferences it.
TaskAppServiceClient::TaskAppServiceClient(std::shared_ptr<const GrpcWebClient> client)
    : client_(std::move(client)) {}

// Shared body of the public methods. It is a plain function, not a coroutine, so the request is
// encoded before it returns: the caller may destroy or change `request` while the call is still
// running. `Response` stands first because it cannot be deduced and is named at each use, while
// `Request` follows from the argument.
template <class Response, class Request>
QCoro::Task<UnaryResponse<Response>> TaskAppServiceClient::call(
    const char* method, const Request& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    // For "GetTask" the path is "/taskapp.v1.TaskAppService/GetTask". `method` is read only while
    // the path is built, so the pointer is not needed afterwards.
    auto pending = client_->unary(
        std::string("/") + std::string(rpc_contract::kTaskAppServiceName) + "/" + method,
        encodeDeterministically(request), std::move(headers), std::move(cancellation));
    // No member is touched from here on, as `decodedAnswer` is a free function that owns what it
    // needs.
    return decodedAnswer<Response>(std::move(pending));
}

QCoro::Task<UnaryResponse<v1::GetRemoteMcpProfileResponse>>
TaskAppServiceClient::getRemoteMcpProfile(const v1::GetRemoteMcpProfileRequest& request,
                                          RPCHeaders headers,
                                          runtime::CancellationToken cancellation) const {
    // The name string and the two message types must belong to the same contract method. The
    // compiler does not check that: protobuf tolerates fields it does not know, so a wrong
    // response type can even parse without an error.
    return call<v1::GetRemoteMcpProfileResponse>("GetRemoteMcpProfile", request, std::move(headers),
                                                 std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::ListWorkspaceSummariesResponse>>
TaskAppServiceClient::listWorkspaceSummaries(const v1::ListWorkspaceSummariesRequest& request,
                                             RPCHeaders headers,
                                             runtime::CancellationToken cancellation) const {
    return call<v1::ListWorkspaceSummariesResponse>("ListWorkspaceSummaries", request,
                                                    std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::ListListSummariesResponse>> TaskAppServiceClient::listListSummaries(
    const v1::ListListSummariesRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::ListListSummariesResponse>("ListListSummaries", request, std::move(headers),
                                               std::move(cancellation));
}

// Makes a single call and hands over what came back; if the answer is one page of several, asking
// for the next is up to the caller.
QCoro::Task<UnaryResponse<v1::ListTasksResponse>> TaskAppServiceClient::listTasks(
    const v1::ListTasksRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::ListTasksResponse>("ListTasks", request, std::move(headers),
                                       std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::GetTaskResponse>> TaskAppServiceClient::getTask(
    const v1::GetTaskRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::GetTaskResponse>("GetTask", request, std::move(headers),
                                     std::move(cancellation));
}

// A newer search does not stop an older one: cancel the older call, or drop its answer, when only
// the latest result counts.
QCoro::Task<UnaryResponse<v1::SearchTasksResponse>> TaskAppServiceClient::searchTasks(
    const v1::SearchTasksRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::SearchTasksResponse>("SearchTasks", request, std::move(headers),
                                         std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::ExtractTaskCandidatesResponse>>
TaskAppServiceClient::extractTaskCandidates(const v1::ExtractTaskCandidatesRequest& request,
                                            RPCHeaders headers,
                                            runtime::CancellationToken cancellation) const {
    // `call` takes no deadline, so a slow extraction gets the same time as any other call made
    // over this protocol client.
    return call<v1::ExtractTaskCandidatesResponse>("ExtractTaskCandidates", request,
                                                   std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::CreateTasksFromAIResponse>> TaskAppServiceClient::createTasksFromAi(
    const v1::CreateTasksFromAIRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    // "CreateTasksFromAI" differs from the C++ name in more than its first letter, so the path
    // must be copied from the contract and not derived from the method's name.
    return call<v1::CreateTasksFromAIResponse>("CreateTasksFromAI", request, std::move(headers),
                                               std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::LaunchAppResponse>> TaskAppServiceClient::launchApp(
    const v1::LaunchAppRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::LaunchAppResponse>("LaunchApp", request, std::move(headers),
                                       std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::BootstrapAccountResponse>> TaskAppServiceClient::bootstrapAccount(
    const v1::BootstrapAccountRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::BootstrapAccountResponse>("BootstrapAccount", request, std::move(headers),
                                              std::move(cancellation));
}

// An error does not prove that the account still exists: the answer may have been lost after the
// server had acted.
QCoro::Task<UnaryResponse<v1::DeleteAccountResponse>> TaskAppServiceClient::deleteAccount(
    const v1::DeleteAccountRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::DeleteAccountResponse>("DeleteAccount", request, std::move(headers),
                                           std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::RegisterDeviceResponse>> TaskAppServiceClient::registerDevice(
    const v1::RegisterDeviceRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::RegisterDeviceResponse>("RegisterDevice", request, std::move(headers),
                                            std::move(cancellation));
}

// Nothing is stored here: applying the answer to settings kept elsewhere is the caller's part.
QCoro::Task<UnaryResponse<v1::UpdateUserConfigResponse>> TaskAppServiceClient::updateUserConfig(
    const v1::UpdateUserConfigRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::UpdateUserConfigResponse>("UpdateUserConfig", request, std::move(headers),
                                              std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::SubmitSupportRequestResponse>>
TaskAppServiceClient::submitSupportRequest(const v1::SubmitSupportRequestRequest& request,
                                           RPCHeaders headers,
                                           runtime::CancellationToken cancellation) const {
    return call<v1::SubmitSupportRequestResponse>("SubmitSupportRequest", request,
                                                  std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::EnsurePersonalWorkspaceResponse>>
TaskAppServiceClient::ensurePersonalWorkspace(const v1::EnsurePersonalWorkspaceRequest& request,
                                              RPCHeaders headers,
                                              runtime::CancellationToken cancellation) const {
    return call<v1::EnsurePersonalWorkspaceResponse>("EnsurePersonalWorkspace", request,
                                                     std::move(headers), std::move(cancellation));
}

// This class neither tries again nor spots a repeated request; two calls are two requests, even
// with equal content.
QCoro::Task<UnaryResponse<v1::CreateSharedWorkspaceResponse>>
TaskAppServiceClient::createSharedWorkspace(const v1::CreateSharedWorkspaceRequest& request,
                                            RPCHeaders headers,
                                            runtime::CancellationToken cancellation) const {
    return call<v1::CreateSharedWorkspaceResponse>("CreateSharedWorkspace", request,
                                                   std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::RenameWorkspaceResponse>> TaskAppServiceClient::renameWorkspace(
    const v1::RenameWorkspaceRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::RenameWorkspaceResponse>("RenameWorkspace", request, std::move(headers),
                                             std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::UpdateWorkspaceImageCompressionResponse>>
TaskAppServiceClient::updateWorkspaceImageCompression(
    const v1::UpdateWorkspaceImageCompressionRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::UpdateWorkspaceImageCompressionResponse>(
        "UpdateWorkspaceImageCompression", request, std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::RemoveWorkspaceMemberResponse>>
TaskAppServiceClient::removeWorkspaceMember(const v1::RemoveWorkspaceMemberRequest& request,
                                            RPCHeaders headers,
                                            runtime::CancellationToken cancellation) const {
    return call<v1::RemoveWorkspaceMemberResponse>("RemoveWorkspaceMember", request,
                                                   std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::LeaveWorkspaceResponse>> TaskAppServiceClient::leaveWorkspace(
    const v1::LeaveWorkspaceRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::LeaveWorkspaceResponse>("LeaveWorkspace", request, std::move(headers),
                                            std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::DeleteWorkspaceResponse>> TaskAppServiceClient::deleteWorkspace(
    const v1::DeleteWorkspaceRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::DeleteWorkspaceResponse>("DeleteWorkspace", request, std::move(headers),
                                             std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::CreateInvitationResponse>> TaskAppServiceClient::createInvitation(
    const v1::CreateInvitationRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::CreateInvitationResponse>("CreateInvitation", request, std::move(headers),
                                              std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::AcceptInvitationResponse>> TaskAppServiceClient::acceptInvitation(
    const v1::AcceptInvitationRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::AcceptInvitationResponse>("AcceptInvitation", request, std::move(headers),
                                              std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::UpdateMembershipProfileResponse>>
TaskAppServiceClient::updateMembershipProfile(const v1::UpdateMembershipProfileRequest& request,
                                              RPCHeaders headers,
                                              runtime::CancellationToken cancellation) const {
    return call<v1::UpdateMembershipProfileResponse>("UpdateMembershipProfile", request,
                                                     std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::UpdateMembershipNotificationSettingsResponse>>
TaskAppServiceClient::updateMembershipNotificationSettings(
    const v1::UpdateMembershipNotificationSettingsRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::UpdateMembershipNotificationSettingsResponse>(
        "UpdateMembershipNotificationSettings", request, std::move(headers),
        std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::PrepareAvatarUploadResponse>>
TaskAppServiceClient::prepareAvatarUpload(const v1::PrepareAvatarUploadRequest& request,
                                          RPCHeaders headers,
                                          runtime::CancellationToken cancellation) const {
    return call<v1::PrepareAvatarUploadResponse>("PrepareAvatarUpload", request, std::move(headers),
                                                 std::move(cancellation));
}

// No file is read by this method itself; it exchanges one request message for one response
// message.
QCoro::Task<UnaryResponse<v1::PrepareAttachmentUploadResponse>>
TaskAppServiceClient::prepareAttachmentUpload(const v1::PrepareAttachmentUploadRequest& request,
                                              RPCHeaders headers,
                                              runtime::CancellationToken cancellation) const {
    return call<v1::PrepareAttachmentUploadResponse>("PrepareAttachmentUpload", request,
                                                     std::move(headers), std::move(cancellation));
}

// Nothing here ties this to an earlier prepare call: any link between the two has to come with the
// request or the headers.
QCoro::Task<UnaryResponse<v1::CompleteAttachmentUploadResponse>>
TaskAppServiceClient::completeAttachmentUpload(const v1::CompleteAttachmentUploadRequest& request,
                                               RPCHeaders headers,
                                               runtime::CancellationToken cancellation) const {
    return call<v1::CompleteAttachmentUploadResponse>("CompleteAttachmentUpload", request,
                                                      std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::IssueWorkspaceAttachmentGrantResponse>>
TaskAppServiceClient::issueWorkspaceAttachmentGrant(
    const v1::IssueWorkspaceAttachmentGrantRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::IssueWorkspaceAttachmentGrantResponse>(
        "IssueWorkspaceAttachmentGrant", request, std::move(headers), std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::PushListMutationsResponse>> TaskAppServiceClient::pushListMutations(
    const v1::PushListMutationsRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::PushListMutationsResponse>("PushListMutations", request, std::move(headers),
                                               std::move(cancellation));
}

// Pushes may run at the same time and arrive in either order, list and task mutations alike; await
// one before sending the next where the order matters.
QCoro::Task<UnaryResponse<v1::PushTaskMutationsResponse>> TaskAppServiceClient::pushTaskMutations(
    const v1::PushTaskMutationsRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::PushTaskMutationsResponse>("PushTaskMutations", request, std::move(headers),
                                               std::move(cancellation));
}

QCoro::Task<UnaryResponse<v1::PurgeExpiredCompletedTasksResponse>>
TaskAppServiceClient::purgeExpiredCompletedTasks(
    const v1::PurgeExpiredCompletedTasksRequest& request, RPCHeaders headers,
    runtime::CancellationToken cancellation) const {
    return call<v1::PurgeExpiredCompletedTasksResponse>(
        "PurgeExpiredCompletedTasks", request, std::move(headers), std::move(cancellation));
}

// Success tells that the server answered with a readable message; what was done about the repair
// is for that message to say.
QCoro::Task<UnaryResponse<v1::RequestRecurrenceRepairResponse>>
TaskAppServiceClient::requestRecurrenceRepair(const v1::RequestRecurrenceRepairRequest& request,
                                              RPCHeaders headers,
                                              runtime::CancellationToken cancellation) const {
    return call<v1::RequestRecurrenceRepairResponse>("RequestRecurrenceRepair", request,
                                                     std::move(headers), std::move(cancellation));
}

// Builds from the inside out: configuration, protocol client, typed client. `httpClient` holds a
// guarded pointer and a raw one and owns neither target, so copying it keeps neither the HTTP
// client nor the clock alive.
std::shared_ptr<TaskAppServiceClient> makeTaskAppServiceClient(
    std::string host, std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
    RPCHttpClient httpClient, double timeoutSeconds) {
    // Fields not named here keep the defaults of `GrpcWebClientConfig`.
    GrpcWebClientConfig config{
        .host = std::move(host),
        .timeoutSeconds = timeoutSeconds,
        .interceptors = {[metadata = std::move(metadata)]() -> std::unique_ptr<UnaryInterceptor> {
            // A factory, not a ready interceptor: it makes a new object at each run, and copies
            // `metadata` rather than moving it so that a later run still has a provider.
            return std::make_unique<ClientMetadataInterceptor>(metadata);
        }},
    };
    // The protocol client is held as const, so the typed client can call it but not change its
    // settings; `config` is spent after this line.
    return std::make_shared<TaskAppServiceClient>(
        std::make_shared<const GrpcWebClient>(httpClient, std::move(config)));
}

}  // namespace quorla::rpc
