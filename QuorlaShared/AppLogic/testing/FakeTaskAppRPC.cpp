/*
 * Answers every RPC from a script that the test fills beforehand. The public RPC methods only pick
 * a response type and pass on to serve, which derives the method name from that type, records the
 * call and takes the next answer queued under the name. Responses and errors share one queue per
 * method, so they come out in the order they were scripted. The queues are independent of each
 * other: the script fixes the order of answers within a method, and the recorded calls show the
 * order across methods.
 */
#include "AppLogic/testing/FakeTaskAppRPC.h"

#include <stdexcept>
#include <utility>

#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/maintenance.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic::testing {

namespace v1 = taskapp::v1;

// Queues the error behind the answers already scripted for the method, and for one call only. A
// method scripted with a response and then a failure succeeds once and then throws; two failures
// in a row need two calls here.
void FakeTaskAppRPC::fail(const std::string& method, std::exception_ptr error) {
    script(method, std::move(error));
}

// Cuts the last eight characters: "LaunchAppResponse" has 17, so the first 9, "LaunchApp", remain.
// The ending is not checked, so the name passed in must end in "Response".
std::string FakeTaskAppRPC::methodOf(const std::string& responseName) {
    constexpr std::string_view kSuffix = "Response";
    return responseName.substr(0, responseName.size() - kSuffix.size());
}

// Creates the method's queue on first use. The name must match what methodOf yields, capital first
// as in "LaunchApp"; an answer queued under "launchApp" would never be found.
void FakeTaskAppRPC::script(const std::string& method, Scripted answer) {
    script_[method].push_back(std::move(answer));
}

// The request is a reference held by a coroutine, which is sound because the body copies it
// without suspending first. A co_await added before that copy could outlive the caller's request.
// What the body throws, scripted or not, is delivered when the returned task is awaited.
template <class Response, class Request>
QCoro::Task<Response> FakeTaskAppRPC::serve(const Request& request, runtime::CallContext context) {
    // Comes first so that a call already cancelled is neither recorded nor uses up an answer; the
    // script stays intact for the next call.
    context.cancellation.throwIfCancelled();
    // The descriptor's short name leaves out the protobuf package, so the key is the bare method
    // name.
    const std::string method = methodOf(Response::descriptor()->name());
    // The request is copied because the record outlives the call, and the caller may change or
    // destroy its own afterwards.
    calls_.push_back(
        {.method = method, .request = std::make_shared<Request>(request), .context = context});
    // Runs after recording and before the queue is read, so the hook sees the call it belongs to
    // and can still script the answer for it.
    if (onCall) {
        onCall(calls_.back());
    }
    auto& answers = script_[method];
    // A call nobody scripted fails with a logic_error naming the method, which sets a gap in the
    // test apart from a failure it scripted.
    if (answers.empty()) {
        throw std::logic_error("no answer scripted for " + method);
    }
    // Taken off the queue before it is inspected, so an error is used up just like a response.
    Scripted next = std::move(answers.front());
    answers.pop_front();
    if (const auto* error = std::get_if<std::exception_ptr>(&next)) {
        std::rethrow_exception(*error);
    }
    Response response;
    // The scripted message is held by its base type, so the compiler cannot check it. It must be
    // of this method's response type, as protobuf's CopyFrom requires.
    response.CopyFrom(*std::get<std::shared_ptr<const google::protobuf::Message>>(next));
    co_return response;
}

// A plain function and not a coroutine: it hands back the task serve made. The response type given
// to serve alone decides the queue, here "ExtractTaskCandidates"; the C++ method name plays no
// part.
QCoro::Task<v1::ExtractTaskCandidatesResponse> FakeTaskAppRPC::extractTaskCandidates(
    const v1::ExtractTaskCandidatesRequest& request, runtime::CallContext context) {
    return serve<v1::ExtractTaskCandidatesResponse>(request, std::move(context));
}

QCoro::Task<v1::LaunchAppResponse> FakeTaskAppRPC::launchApp(const v1::LaunchAppRequest& request,
                                                             runtime::CallContext context) {
    return serve<v1::LaunchAppResponse>(request, std::move(context));
}

QCoro::Task<v1::BootstrapAccountResponse> FakeTaskAppRPC::bootstrapAccount(
    const v1::BootstrapAccountRequest& request, runtime::CallContext context) {
    return serve<v1::BootstrapAccountResponse>(request, std::move(context));
}

QCoro::Task<v1::DeleteAccountResponse> FakeTaskAppRPC::deleteAccount(
    const v1::DeleteAccountRequest& request, runtime::CallContext context) {
    return serve<v1::DeleteAccountResponse>(request, std::move(context));
}

QCoro::Task<v1::RegisterDeviceResponse> FakeTaskAppRPC::registerDevice(
    const v1::RegisterDeviceRequest& request, runtime::CallContext context) {
    return serve<v1::RegisterDeviceResponse>(request, std::move(context));
}

// Only the final "Response" is cut, so the queue is "SubmitSupportRequest", with the inner
// "Request" kept.
QCoro::Task<v1::SubmitSupportRequestResponse> FakeTaskAppRPC::submitSupportRequest(
    const v1::SubmitSupportRequestRequest& request, runtime::CallContext context) {
    return serve<v1::SubmitSupportRequestResponse>(request, std::move(context));
}

QCoro::Task<v1::EnsurePersonalWorkspaceResponse> FakeTaskAppRPC::ensurePersonalWorkspace(
    const v1::EnsurePersonalWorkspaceRequest& request, runtime::CallContext context) {
    return serve<v1::EnsurePersonalWorkspaceResponse>(request, std::move(context));
}

QCoro::Task<v1::CreateSharedWorkspaceResponse> FakeTaskAppRPC::createSharedWorkspace(
    const v1::CreateSharedWorkspaceRequest& request, runtime::CallContext context) {
    return serve<v1::CreateSharedWorkspaceResponse>(request, std::move(context));
}

QCoro::Task<v1::RenameWorkspaceResponse> FakeTaskAppRPC::renameWorkspace(
    const v1::RenameWorkspaceRequest& request, runtime::CallContext context) {
    return serve<v1::RenameWorkspaceResponse>(request, std::move(context));
}

QCoro::Task<v1::UpdateWorkspaceImageCompressionResponse>
FakeTaskAppRPC::updateWorkspaceImageCompression(
    const v1::UpdateWorkspaceImageCompressionRequest& request, runtime::CallContext context) {
    return serve<v1::UpdateWorkspaceImageCompressionResponse>(request, std::move(context));
}

QCoro::Task<v1::RemoveWorkspaceMemberResponse> FakeTaskAppRPC::removeWorkspaceMember(
    const v1::RemoveWorkspaceMemberRequest& request, runtime::CallContext context) {
    return serve<v1::RemoveWorkspaceMemberResponse>(request, std::move(context));
}

QCoro::Task<v1::LeaveWorkspaceResponse> FakeTaskAppRPC::leaveWorkspace(
    const v1::LeaveWorkspaceRequest& request, runtime::CallContext context) {
    return serve<v1::LeaveWorkspaceResponse>(request, std::move(context));
}

QCoro::Task<v1::DeleteWorkspaceResponse> FakeTaskAppRPC::deleteWorkspace(
    const v1::DeleteWorkspaceRequest& request, runtime::CallContext context) {
    return serve<v1::DeleteWorkspaceResponse>(request, std::move(context));
}

QCoro::Task<v1::CreateInvitationResponse> FakeTaskAppRPC::createInvitation(
    const v1::CreateInvitationRequest& request, runtime::CallContext context) {
    return serve<v1::CreateInvitationResponse>(request, std::move(context));
}

QCoro::Task<v1::AcceptInvitationResponse> FakeTaskAppRPC::acceptInvitation(
    const v1::AcceptInvitationRequest& request, runtime::CallContext context) {
    return serve<v1::AcceptInvitationResponse>(request, std::move(context));
}

QCoro::Task<v1::UpdateMembershipProfileResponse> FakeTaskAppRPC::updateMembershipProfile(
    const v1::UpdateMembershipProfileRequest& request, runtime::CallContext context) {
    return serve<v1::UpdateMembershipProfileResponse>(request, std::move(context));
}

// Answered from "UpdateMembershipNotificationSettings", apart from the profile update above, so
// scripting one leaves the other unanswered.
QCoro::Task<v1::UpdateMembershipNotificationSettingsResponse>
FakeTaskAppRPC::updateMembershipNotificationSettings(
    const v1::UpdateMembershipNotificationSettingsRequest& request, runtime::CallContext context) {
    return serve<v1::UpdateMembershipNotificationSettingsResponse>(request, std::move(context));
}

QCoro::Task<v1::PrepareAvatarUploadResponse> FakeTaskAppRPC::prepareAvatarUpload(
    const v1::PrepareAvatarUploadRequest& request, runtime::CallContext context) {
    return serve<v1::PrepareAvatarUploadResponse>(request, std::move(context));
}

QCoro::Task<v1::PrepareAttachmentUploadResponse> FakeTaskAppRPC::prepareAttachmentUpload(
    const v1::PrepareAttachmentUploadRequest& request, runtime::CallContext context) {
    return serve<v1::PrepareAttachmentUploadResponse>(request, std::move(context));
}

// Has a queue separate from prepareAttachmentUpload, so a test that runs both steps must script
// both. Nothing here requires the prepare call to come first.
QCoro::Task<v1::CompleteAttachmentUploadResponse> FakeTaskAppRPC::completeAttachmentUpload(
    const v1::CompleteAttachmentUploadRequest& request, runtime::CallContext context) {
    return serve<v1::CompleteAttachmentUploadResponse>(request, std::move(context));
}

QCoro::Task<v1::IssueWorkspaceAttachmentGrantResponse>
FakeTaskAppRPC::issueWorkspaceAttachmentGrant(
    const v1::IssueWorkspaceAttachmentGrantRequest& request, runtime::CallContext context) {
    return serve<v1::IssueWorkspaceAttachmentGrantResponse>(request, std::move(context));
}

QCoro::Task<v1::PushListMutationsResponse> FakeTaskAppRPC::pushListMutations(
    const v1::PushListMutationsRequest& request, runtime::CallContext context) {
    return serve<v1::PushListMutationsResponse>(request, std::move(context));
}

QCoro::Task<v1::RequestRecurrenceRepairResponse> FakeTaskAppRPC::requestRecurrenceRepair(
    const v1::RequestRecurrenceRepairRequest& request, runtime::CallContext context) {
    return serve<v1::RequestRecurrenceRepairResponse>(request, std::move(context));
}

QCoro::Task<v1::PurgeExpiredCompletedTasksResponse> FakeTaskAppRPC::purgeExpiredCompletedTasks(
    const v1::PurgeExpiredCompletedTasksRequest& request, runtime::CallContext context) {
    return serve<v1::PurgeExpiredCompletedTasksResponse>(request, std::move(context));
}

// Does not share answers with pushListMutations: a test pushing both kinds scripts
// "PushTaskMutations" and "PushListMutations" separately.
QCoro::Task<v1::PushTaskMutationsResponse> FakeTaskAppRPC::pushTaskMutations(
    const v1::PushTaskMutationsRequest& request, runtime::CallContext context) {
    return serve<v1::PushTaskMutationsResponse>(request, std::move(context));
}

}  // namespace quorla::app_logic::testing
