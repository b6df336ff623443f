/*
 * Forwards server calls to the wrapped interface and passes most of the returned tasks through the
 * coroutine reporting. That coroutine awaits the call, hands a response straight on, and on an
 * exception asks updateRequirementOf whether it carries an update requirement. If so, the callback
 * is awaited before the exception goes on to the caller. launchApp, requestRecurrenceRepair and
 * purgeExpiredCompletedTasks return the wrapped task directly and so skip all of this. A new
 * operation reports only if its forward goes through reporting.
 */
#include "AppLogic/RPC/ClientUpdateReportingRPC.h"

#include <exception>
#include <optional>
#include <utility>
#include <variant>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/maintenance.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;

// Gives the policy when the exception is an RPCFailure whose reason is ClientUpdateRequired, and
// none for everything else. It swallows what it rethrows, so the caller keeps the exception_ptr
// and decides what happens to the error. The pointer must not be null, because rethrowing a null
// one is undefined.
std::optional<ClientUpdatePolicy> updateRequirementOf(const std::exception_ptr& error) {
    try {
        // An exception_ptr gives no access to its object; throwing it again and catching it by
        // type is the standard way to look inside.
        std::rethrow_exception(error);
    } catch (const RPCFailure& failure) {
        // The reason is a variant, and get_if returns null for the other alternatives. An
        // RPCFailure for another reason therefore falls through to the none at the end.
        if (const auto* required =
                std::get_if<RPCFailure::ClientUpdateRequired>(&failure.reason())) {
            // Both values are copied out, so the policy stays valid after the handler ends and the
            // failure is released.
            return ClientUpdatePolicy{
                .minimumSupportedAppVersion = required->minimumSupportedAppVersion,
                .storeUrl = required->storeURL};
        }
    } catch (...) {
    }
    // Reached in two cases: an RPCFailure with a different reason, and an exception of a different
    // type.
    return std::nullopt;
}

// The wrapped call has already started with the caller's request, so nothing here refers to it.
template <class Response>
QCoro::Task<Response> reporting(QCoro::Task<Response> call,
                                ClientUpdateReportingRPC::UpdateRequiredCallback onUpdateRequired) {
    // Filled only by the handler below. Since the success path returns from inside the try, the
    // code after it can rely on a non-null pointer.
    std::exception_ptr error;
    try {
        // The await has to be inside the try, because the failure of a call is thrown where its
        // task is awaited. A response leaves the coroutine here without being read, so only
        // exceptions can lead to a report.
        co_return co_await std::move(call);
    } catch (...) {
        // The report is awaited outside the handler: a coroutine cannot suspend inside one.
        error = std::current_exception();
    }
    // The policy lives in the coroutine's frame and the callback gets its own copy, so neither
    // depends on the other while the callback is suspended.
    if (const auto policy = updateRequirementOf(error)) {
        // An exception from the callback would leave the coroutine here and take the place of the
        // server's failure, which is why the callback must not throw.
        co_await onUpdateRequired(*policy);
    }
    // Keeps the concrete type of the failure, so a caller's handler for RPCFailure still matches.
    // This never returns, so no co_return is needed after it.
    std::rethrow_exception(error);
}

}  // namespace

ClientUpdateReportingRPC::ClientUpdateReportingRPC(std::shared_ptr<TaskAppRPC> rpc,
                                                   UpdateRequiredCallback onUpdateRequired)
    : rpc_(std::move(rpc)), onUpdateRequired_(std::move(onUpdateRequired)) {}

// The pattern of the reporting forwards: the wrapped call is made first, as an argument, and its
// task is moved into reporting together with a copy of the callback. The request reference goes to
// the wrapped call only. An exception thrown by that call before it returns a task would pass
// without a report, since reporting has not been entered yet.
QCoro::Task<v1::ExtractTaskCandidatesResponse> ClientUpdateReportingRPC::extractTaskCandidates(
    const v1::ExtractTaskCandidatesRequest& request, runtime::CallContext context) {
    return reporting(rpc_->extractTaskCandidates(request, std::move(context)), onUpdateRequired_);
}

// The task is handed over as it is, without a coroutine in between. An update requirement stays
// inside the exception for the caller to read.
QCoro::Task<v1::LaunchAppResponse> ClientUpdateReportingRPC::launchApp(
    const v1::LaunchAppRequest& request, runtime::CallContext context) {
    return rpc_->launchApp(request, std::move(context));
}

QCoro::Task<v1::BootstrapAccountResponse> ClientUpdateReportingRPC::bootstrapAccount(
    const v1::BootstrapAccountRequest& request, runtime::CallContext context) {
    return reporting(rpc_->bootstrapAccount(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::DeleteAccountResponse> ClientUpdateReportingRPC::deleteAccount(
    const v1::DeleteAccountRequest& request, runtime::CallContext context) {
    return reporting(rpc_->deleteAccount(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::RegisterDeviceResponse> ClientUpdateReportingRPC::registerDevice(
    const v1::RegisterDeviceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->registerDevice(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::SubmitSupportRequestResponse> ClientUpdateReportingRPC::submitSupportRequest(
    const v1::SubmitSupportRequestRequest& request, runtime::CallContext context) {
    return reporting(rpc_->submitSupportRequest(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::EnsurePersonalWorkspaceResponse> ClientUpdateReportingRPC::ensurePersonalWorkspace(
    const v1::EnsurePersonalWorkspaceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->ensurePersonalWorkspace(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::CreateSharedWorkspaceResponse> ClientUpdateReportingRPC::createSharedWorkspace(
    const v1::CreateSharedWorkspaceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->createSharedWorkspace(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::RenameWorkspaceResponse> ClientUpdateReportingRPC::renameWorkspace(
    const v1::RenameWorkspaceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->renameWorkspace(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::UpdateWorkspaceImageCompressionResponse>
ClientUpdateReportingRPC::updateWorkspaceImageCompression(
    const v1::UpdateWorkspaceImageCompressionRequest& request, runtime::CallContext context) {
    return reporting(rpc_->updateWorkspaceImageCompression(request, std::move(context)),
                     onUpdateRequired_);
}

QCoro::Task<v1::RemoveWorkspaceMemberResponse> ClientUpdateReportingRPC::removeWorkspaceMember(
    const v1::RemoveWorkspaceMemberRequest& request, runtime::CallContext context) {
    return reporting(rpc_->removeWorkspaceMember(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::LeaveWorkspaceResponse> ClientUpdateReportingRPC::leaveWorkspace(
    const v1::LeaveWorkspaceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->leaveWorkspace(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::DeleteWorkspaceResponse> ClientUpdateReportingRPC::deleteWorkspace(
    const v1::DeleteWorkspaceRequest& request, runtime::CallContext context) {
    return reporting(rpc_->deleteWorkspace(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::CreateInvitationResponse> ClientUpdateReportingRPC::createInvitation(
    const v1::CreateInvitationRequest& request, runtime::CallContext context) {
    return reporting(rpc_->createInvitation(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::AcceptInvitationResponse> ClientUpdateReportingRPC::acceptInvitation(
    const v1::AcceptInvitationRequest& request, runtime::CallContext context) {
    return reporting(rpc_->acceptInvitation(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::UpdateMembershipProfileResponse> ClientUpdateReportingRPC::updateMembershipProfile(
    const v1::UpdateMembershipProfileRequest& request, runtime::CallContext context) {
    return reporting(rpc_->updateMembershipProfile(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::UpdateMembershipNotificationSettingsResponse>
ClientUpdateReportingRPC::updateMembershipNotificationSettings(
    const v1::UpdateMembershipNotificationSettingsRequest& request, runtime::CallContext context) {
    return reporting(rpc_->updateMembershipNotificationSettings(request, std::move(context)),
                     onUpdateRequired_);
}

QCoro::Task<v1::PrepareAvatarUploadResponse> ClientUpdateReportingRPC::prepareAvatarUpload(
    const v1::PrepareAvatarUploadRequest& request, runtime::CallContext context) {
    return reporting(rpc_->prepareAvatarUpload(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::PrepareAttachmentUploadResponse> ClientUpdateReportingRPC::prepareAttachmentUpload(
    const v1::PrepareAttachmentUploadRequest& request, runtime::CallContext context) {
    return reporting(rpc_->prepareAttachmentUpload(request, std::move(context)), onUpdateRequired_);
}

QCoro::Task<v1::CompleteAttachmentUploadResponse>
ClientUpdateReportingRPC::completeAttachmentUpload(
    const v1::CompleteAttachmentUploadRequest& request, runtime::CallContext context) {
    return reporting(rpc_->completeAttachmentUpload(request, std::move(context)),
                     onUpdateRequired_);
}

QCoro::Task<v1::IssueWorkspaceAttachmentGrantResponse>
ClientUpdateReportingRPC::issueWorkspaceAttachmentGrant(
    const v1::IssueWorkspaceAttachmentGrantRequest& request, runtime::CallContext context) {
    return reporting(rpc_->issueWorkspaceAttachmentGrant(request, std::move(context)),
                     onUpdateRequired_);
}

// A list push and a task push that run at once and both meet the requirement call the callback
// twice; nothing here merges the reports.
QCoro::Task<v1::PushListMutationsResponse> ClientUpdateReportingRPC::pushListMutations(
    const v1::PushListMutationsRequest& request, runtime::CallContext context) {
    return reporting(rpc_->pushListMutations(request, std::move(context)), onUpdateRequired_);
}

// Passed on directly, so a failure that requires an update reaches only the caller.
QCoro::Task<v1::RequestRecurrenceRepairResponse> ClientUpdateReportingRPC::requestRecurrenceRepair(
    const v1::RequestRecurrenceRepairRequest& request, runtime::CallContext context) {
    return rpc_->requestRecurrenceRepair(request, std::move(context));
}

// Like the repair, this must stay outside reporting to keep its failures from the callback.
QCoro::Task<v1::PurgeExpiredCompletedTasksResponse>
ClientUpdateReportingRPC::purgeExpiredCompletedTasks(
    const v1::PurgeExpiredCompletedTasksRequest& request, runtime::CallContext context) {
    return rpc_->purgeExpiredCompletedTasks(request, std::move(context));
}

// Pushes need the report at this level. TaskMutationPushBackend::push turns any client failure
// into pushFailed, so further up the update requirement can no longer be told from other failures.
QCoro::Task<v1::PushTaskMutationsResponse> ClientUpdateReportingRPC::pushTaskMutations(
    const v1::PushTaskMutationsRequest& request, runtime::CallContext context) {
    return reporting(rpc_->pushTaskMutations(request, std::move(context)), onUpdateRequired_);
}

}  // namespace quorla::app_logic
