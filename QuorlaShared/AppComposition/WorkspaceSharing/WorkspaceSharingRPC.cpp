#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"

#include <expected>
#include <utility>
#include <variant>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSourceChoice.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRPCError.h"
#include "RPCContract/Common/UuidV4.h"
#include "RPCContract/Sharing/InvitationCalls.h"
#include "RPCContract/Sharing/MembershipExit.h"
#include "RPCContract/Sharing/MembershipUpdates.h"
#include "RPCContract/Sharing/PersonalWorkspace.h"
#include "RPCContract/Sharing/SharedWorkspaceCalls.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_composition {
namespace {

using app_logic::WorkspaceSharingRPCError;

// The built request, or invalidProfileSource for whatever the builder refused.
template <class Request>
Request sharingRequestOrThrow(std::expected<Request, domain::DomainError> request) {
    if (!request) {
        throw WorkspaceSharingRPCError::invalidProfileSource();
    }
    return std::move(*request);
}

// The answer's value; invalidResponse for an answer that breaks the contract, `rejection` of the
// reason for a refusal.
template <class Value, class Reason, class Rejection>
Value sharingAnswerOrThrow(rpc_contract::SharingAnswer<Value, Reason> answer, Rejection rejection) {
    if (!answer) {
        if (const auto* refusal =
                std::get_if<rpc_contract::SharingRejection<Reason>>(&answer.error())) {
            throw rejection(refusal->reason);
        }
        throw WorkspaceSharingRPCError::invalidResponse();
    }
    if constexpr (!std::is_void_v<Value>) {
        return std::move(*answer);
    }
}

// The notification builder draws an operation id of its own; the caller's replaces it.
rpc_contract::UuidRandomBytes replacedOperationIdBytes() {
    return {};
}

}  // namespace

WorkspaceSharingRPC::WorkspaceSharingRPC(std::shared_ptr<app_logic::TaskAppRPC> rpc)
    : rpc_(std::move(rpc)) {}

QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::ensurePersonalWorkspace(
    rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = rpc_contract::makeEnsurePersonalWorkspaceRequest(initialLocale);
    auto pending = rpc->ensurePersonalWorkspace(request, std::move(context));
    const auto response = co_await std::move(pending);
    co_return sharingAnswerOrThrow(rpc_contract::readEnsurePersonalWorkspaceResponse(response),
                                   WorkspaceSharingRPCError::personalWorkspaceRejected);
}

QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::createSharedWorkspace(
    rpc_contract::BootstrapLocale initialLocale, std::string name,
    app_logic::WorkspaceProfileUpdateSource profileSource, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = sharingRequestOrThrow(rpc_contract::makeCreateSharedWorkspaceRequest(
        initialLocale, name, app_logic::toProfileChoice(profileSource)));
    auto pending = rpc->createSharedWorkspace(request, std::move(context));
    const auto response = co_await std::move(pending);
    co_return sharingAnswerOrThrow(rpc_contract::readCreateSharedWorkspaceResponse(response),
                                   WorkspaceSharingRPCError::sharingRejected);
}

QCoro::Task<void> WorkspaceSharingRPC::renameWorkspace(domain::WorkspaceId workspaceId,
                                                       std::string name,
                                                       runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request =
        sharingRequestOrThrow(rpc_contract::makeRenameWorkspaceRequest(workspaceId, name));
    auto pending = rpc->renameWorkspace(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readRenameWorkspaceResponse(response),
                         WorkspaceSharingRPCError::sharingRejected);
}

QCoro::Task<void> WorkspaceSharingRPC::updateWorkspaceImageCompression(
    domain::WorkspaceId workspaceId, bool compressAttachmentImages, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = rpc_contract::makeUpdateWorkspaceImageCompressionRequest(
        workspaceId, compressAttachmentImages);
    auto pending = rpc->updateWorkspaceImageCompression(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readUpdateWorkspaceImageCompressionResponse(response),
                         WorkspaceSharingRPCError::sharingRejected);
}

QCoro::Task<void> WorkspaceSharingRPC::removeWorkspaceMember(domain::WorkspaceId workspaceId,
                                                             domain::UserId memberUserId,
                                                             runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = rpc_contract::makeRemoveWorkspaceMemberRequest(workspaceId, memberUserId);
    auto pending = rpc->removeWorkspaceMember(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readRemoveWorkspaceMemberResponse(response),
                         WorkspaceSharingRPCError::memberRemovalRejected);
}

QCoro::Task<app_logic::WorkspaceLeaveResult> WorkspaceSharingRPC::leaveWorkspace(
    domain::WorkspaceId workspaceId, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = rpc_contract::makeLeaveWorkspaceRequest(workspaceId);
    auto pending = rpc->leaveWorkspace(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readLeaveWorkspaceResponse(response),
                         WorkspaceSharingRPCError::leaveRejected);
    co_return app_logic::WorkspaceLeaveResult::left;
}

QCoro::Task<void> WorkspaceSharingRPC::deleteWorkspace(domain::WorkspaceId workspaceId,
                                                       runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = rpc_contract::makeDeleteWorkspaceRequest(workspaceId);
    auto pending = rpc->deleteWorkspace(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readDeleteWorkspaceResponse(response),
                         WorkspaceSharingRPCError::workspaceDeletionRejected);
}

QCoro::Task<app_logic::WorkspaceSharingInvitation> WorkspaceSharingRPC::createInvitation(
    domain::WorkspaceId workspaceId,
    std::optional<app_logic::WorkspaceProfileUpdateSource> profileSource,
    std::optional<std::string> sharedWorkspaceName, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto kind =
        sharedWorkspaceName ? domain::WorkspaceKind::personal : domain::WorkspaceKind::shared;
    const auto request = sharingRequestOrThrow(rpc_contract::makeCreateInvitationRequest(
        {.workspaceId = std::move(workspaceId),
         .workspaceKind = kind,
         .inviterProfile = profileSource ? std::optional(app_logic::toProfileChoice(*profileSource))
                                         : std::nullopt,
         .sharedWorkspaceName = std::move(sharedWorkspaceName)}));
    auto pending = rpc->createInvitation(request, std::move(context));
    const auto response = co_await std::move(pending);
    auto link = sharingAnswerOrThrow(rpc_contract::readCreateInvitationResponse(response),
                                     WorkspaceSharingRPCError::sharingRejected);
    co_return app_logic::WorkspaceSharingInvitation{.url = std::move(link.url),
                                                    .expiresAt = link.expiresAt};
}

QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::acceptInvitation(
    std::string token, app_logic::WorkspaceProfileUpdateSource profileSource,
    runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = sharingRequestOrThrow(rpc_contract::makeAcceptInvitationRequest(
        std::move(token), app_logic::toProfileChoice(profileSource)));
    auto pending = rpc->acceptInvitation(request, std::move(context));
    const auto response = co_await std::move(pending);
    co_return sharingAnswerOrThrow(rpc_contract::readAcceptInvitationResponse(response),
                                   WorkspaceSharingRPCError::sharingRejected);
}

QCoro::Task<void> WorkspaceSharingRPC::updateMembershipProfile(
    domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
    app_logic::WorkspaceProfileUpdateSource profileSource, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto request = sharingRequestOrThrow(rpc_contract::makeUpdateMembershipProfileRequest(
        {.workspaceId = std::move(workspaceId),
         .choice = app_logic::toProfileChoice(profileSource),
         .operationId = std::move(operationId.value)}));
    auto pending = rpc->updateMembershipProfile(request, std::move(context));
    const auto response = co_await std::move(pending);
    sharingAnswerOrThrow(rpc_contract::readUpdateMembershipProfileResponse(response),
                         WorkspaceSharingRPCError::profileUpdateRejected);
}

QCoro::Task<void> WorkspaceSharingRPC::updateMembershipNotificationSettings(
    domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
    app_logic::WorkspaceNotificationSetting setting, bool value, runtime::CallContext context) {
    const auto rpc = rpc_;
    const auto* kind = std::get_if<app_logic::WorkspaceNotificationSetting::Kind>(&setting.setting);
    const rpc_contract::NotificationSettingChange change =
        kind ? rpc_contract::NotificationSettingChange{rpc_contract::NotificationKindChange{
                   .settingsKey = std::string(domain::toRawValue(kind->kind)), .enabled = value}}
             : rpc_contract::NotificationSettingChange{rpc_contract::MuteChange{.muted = value}};
    // Every kind has its settings key, so the builder refuses nothing here.
    auto request = rpc_contract::makeUpdateMembershipNotificationSettingsRequest(
                       workspaceId, change, replacedOperationIdBytes)
                       .value();
    request.set_operation_id(std::move(operationId.value));
    auto pending = rpc->updateMembershipNotificationSettings(request, std::move(context));
    co_await std::move(pending);
}

}  // namespace quorla::app_composition
