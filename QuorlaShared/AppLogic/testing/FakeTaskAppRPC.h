// A scripted stand-in for the server's task service, for tests of code that calls it.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/RPCPolicy/TaskAppRPC.h"

namespace google::protobuf {
// A forward declaration is enough here because this header only holds shared pointers to the base
// message, and a shared pointer may name an incomplete type. Code that reads a recorded request
// needs the full protobuf headers.
class Message;
}

namespace quorla::app_logic::testing {

// Records every call and answers each method's calls in order with what the test scripted for
// that method. A call whose context is already cancelled ends with runtime::CancellationError and
// is not recorded; a call with nothing scripted fails the test with std::logic_error.
class FakeTaskAppRPC final : public TaskAppRPC {
public:
    struct Call {
        // Tells calls of different methods apart in the single list, so a test can check the order
        // across methods as well as the count for one of them.
        std::string method;
        // Held by its base type, since one list covers requests of many message types. A test
        // casts it down to the request type that belongs to `method` before reading fields. Shared
        // ownership keeps the message alive for as long as some copy of the call exists.
        std::shared_ptr<const google::protobuf::Message> request;
        // The context the caller passed, so a test can check what travelled with the request as
        // well as the request itself.
        runtime::CallContext context;
    };

    // Answers the next call of the method that returns `Response` with `response`.
    template <class Response>
    void answer(Response response) {
        // The queue is chosen from the response type alone, so a response cannot be scripted under
        // another method's name by mistake. For PushTaskMutationsResponse the descriptor's
        // unqualified name is "PushTaskMutationsResponse", without the package, and methodOf turns
        // that into the key.
        script(methodOf(Response::descriptor()->name()),
               std::make_shared<Response>(std::move(response)));
    }

    // Fails the next call of `method` ("PushTaskMutations") with `error`.
    void fail(const std::string& method, std::exception_ptr error);

    // Gives a reference to the live list, not a snapshot. Calls made later show up through it, but
    // a reference to a single element can dangle once another call makes the vector grow, so index
    // again after running more code.
    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }

    // Runs with each recorded call before it is answered: what happens while the server answers.
    std::function<void(const Call&)> onCall;

    // The overrides take the request by reference and the context by value. A reference does not
    // prolong the life of a temporary beyond the full expression, so a caller that stores the task
    // and awaits it later should keep the request alive itself.
    QCoro::Task<taskapp::v1::ExtractTaskCandidatesResponse> extractTaskCandidates(
        const taskapp::v1::ExtractTaskCandidatesRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::LaunchAppResponse> launchApp(
        const taskapp::v1::LaunchAppRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::BootstrapAccountResponse> bootstrapAccount(
        const taskapp::v1::BootstrapAccountRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::DeleteAccountResponse> deleteAccount(
        const taskapp::v1::DeleteAccountRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::RegisterDeviceResponse> registerDevice(
        const taskapp::v1::RegisterDeviceRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::SubmitSupportRequestResponse> submitSupportRequest(
        const taskapp::v1::SubmitSupportRequestRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::EnsurePersonalWorkspaceResponse> ensurePersonalWorkspace(
        const taskapp::v1::EnsurePersonalWorkspaceRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::CreateSharedWorkspaceResponse> createSharedWorkspace(
        const taskapp::v1::CreateSharedWorkspaceRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::RenameWorkspaceResponse> renameWorkspace(
        const taskapp::v1::RenameWorkspaceRequest& request, runtime::CallContext context) override;
    // Each override differs from its neighbours in its message types, and the response type is
    // what ties it to its script. Two methods returning the same response type would share one key
    // in `answer`.
    QCoro::Task<taskapp::v1::UpdateWorkspaceImageCompressionResponse>
    updateWorkspaceImageCompression(
        const taskapp::v1::UpdateWorkspaceImageCompressionRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::RemoveWorkspaceMemberResponse> removeWorkspaceMember(
        const taskapp::v1::RemoveWorkspaceMemberRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::LeaveWorkspaceResponse> leaveWorkspace(
        const taskapp::v1::LeaveWorkspaceRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::DeleteWorkspaceResponse> deleteWorkspace(
        const taskapp::v1::DeleteWorkspaceRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::CreateInvitationResponse> createInvitation(
        const taskapp::v1::CreateInvitationRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::AcceptInvitationResponse> acceptInvitation(
        const taskapp::v1::AcceptInvitationRequest& request, runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::UpdateMembershipProfileResponse> updateMembershipProfile(
        const taskapp::v1::UpdateMembershipProfileRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::UpdateMembershipNotificationSettingsResponse>
    updateMembershipNotificationSettings(
        const taskapp::v1::UpdateMembershipNotificationSettingsRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::PrepareAvatarUploadResponse> prepareAvatarUpload(
        const taskapp::v1::PrepareAvatarUploadRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::PrepareAttachmentUploadResponse> prepareAttachmentUpload(
        const taskapp::v1::PrepareAttachmentUploadRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::CompleteAttachmentUploadResponse> completeAttachmentUpload(
        const taskapp::v1::CompleteAttachmentUploadRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::IssueWorkspaceAttachmentGrantResponse> issueWorkspaceAttachmentGrant(
        const taskapp::v1::IssueWorkspaceAttachmentGrantRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::PushListMutationsResponse> pushListMutations(
        const taskapp::v1::PushListMutationsRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::RequestRecurrenceRepairResponse> requestRecurrenceRepair(
        const taskapp::v1::RequestRecurrenceRepairRequest& request,
        runtime::CallContext context) override;
    QCoro::Task<taskapp::v1::PurgeExpiredCompletedTasksResponse> purgeExpiredCompletedTasks(
        const taskapp::v1::PurgeExpiredCompletedTasksRequest& request,
        runtime::CallContext context) override;
    // To script this method, pass a PushTaskMutationsResponse to `answer`, or the name
    // "PushTaskMutations" to `fail`.
    QCoro::Task<taskapp::v1::PushTaskMutationsResponse> pushTaskMutations(
        const taskapp::v1::PushTaskMutationsRequest& request,
        runtime::CallContext context) override;

private:
    using Scripted =
        std::variant<std::shared_ptr<const google::protobuf::Message>, std::exception_ptr>;

    // Maps a response message's name to the method name, such as "PushTaskMutationsResponse" to
    // "PushTaskMutations". The result must match the spelling tests pass to `fail`, or answers and
    // failures for one method would land in separate queues and lose their order.
    static std::string methodOf(const std::string& responseName);
    // Takes either alternative of the variant, so a response and an error can stand in the same
    // queue.
    void script(const std::string& method, Scripted answer);

    // Response comes first because it cannot be deduced from the arguments: a caller names it and
    // lets Request follow from the request passed in.
    template <class Response, class Request>
    QCoro::Task<Response> serve(const Request& request, runtime::CallContext context);

    // One queue for each method, so order matters within a method but not between methods. After
    // `answer` with a PushTaskMutationsResponse and then `fail("PushTaskMutations", error)`, the
    // first push gets the response and the second gets the error, whatever other methods are
    // called in between.
    std::map<std::string, std::deque<Scripted>> script_;
    std::vector<Call> calls_;
};

}  // namespace quorla::app_logic::testing
