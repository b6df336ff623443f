/*
 * Turns each sharing operation into one call of the task service. The operations share one path: a
 * builder makes the request, a helper coroutine makes the call, and a reader turns the response
 * into a value or an error that is thrown as the operation's own rejection case. The notification
 * setting is the exception: it calls the service directly and does not look at the answer. No
 * state is kept between calls, and cancellation is left to the call context, which is passed
 * through.
 */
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
    // The builder's own error is dropped here, so the caller cannot tell which field was refused:
    // a name refused in renameWorkspace surfaces under the same case as a refused profile source.
    if (!request) {
        throw WorkspaceSharingRPCError::invalidProfileSource();
    }
    return std::move(*request);
}

// The answer's value; invalidResponse for an answer that breaks the contract, `rejection` of the
// reason for a refusal.
template <class Value, class Reason, class Rejection>
Value sharingAnswerOrThrow(rpc_contract::SharingAnswer<Value, Reason> answer, Rejection rejection) {
    // The error side holds one of two things. A rejection carries the server's reason and goes
    // through the operation's error factory; whatever else it holds counts as a broken answer.
    if (!answer) {
        if (const auto* refusal =
                std::get_if<rpc_contract::SharingRejection<Reason>>(&answer.error())) {
            throw rejection(refusal->reason);
        }
        throw WorkspaceSharingRPCError::invalidResponse();
    }
    // With a void Value there is nothing to hand back, and returning normally is the whole success
    // signal.
    if constexpr (!std::is_void_v<Value>) {
        return std::move(*answer);
    }
}

// One call of `method` with `request`, its answer read by `read`: the answer's value, or the
// error sharingAnswerOrThrow makes of it. Holds the service until the call ends.
template <class Request, class Response, class Read, class Rejection>
auto sharingCall(std::shared_ptr<app_logic::TaskAppRPC> rpc,
                 QCoro::Task<Response> (app_logic::TaskAppRPC::*method)(const Request&,
                                                                        runtime::CallContext),
                 Request request, runtime::CallContext context, Read read, Rejection rejection)
    -> QCoro::Task<decltype(sharingAnswerOrThrow(read(std::declval<const Response&>()),
                                                 rejection))> {
    // The service, the request and the reader are by-value parameters, so they live in the
    // coroutine frame until the call ends. This matters because the service method takes the
    // request by reference and may still use it while suspended.
    auto pending = ((*rpc).*method)(request, std::move(context));
    // The response is stored before reading, so the reader works on an object that stays alive
    // until its value or error has been taken out.
    const Response response = co_await std::move(pending);
    co_return sharingAnswerOrThrow(read(response), rejection);
}

// The notification builder draws an operation id of its own; the caller's replaces it.
rpc_contract::UuidRandomBytes replacedOperationIdBytes() {
    return {};
}

}  // namespace

WorkspaceSharingRPC::WorkspaceSharingRPC(std::shared_ptr<app_logic::TaskAppRPC> rpc)
    : rpc_(std::move(rpc)) {}

// The request is built from the locale alone and its builder returns it directly, so there is no
// local refusal to handle. The id comes from the server's answer, with a rejection case of its
// own.
QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::ensurePersonalWorkspace(
    rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context) {
    auto pending =
        sharingCall(rpc_, &app_logic::TaskAppRPC::ensurePersonalWorkspace,
                    rpc_contract::makeEnsurePersonalWorkspaceRequest(initialLocale),
                    std::move(context), rpc_contract::readEnsurePersonalWorkspaceResponse,
                    WorkspaceSharingRPCError::personalWorkspaceRejected);
    co_return co_await std::move(pending);
}

// Name and profile source go into one builder, so either can be what makes it refuse. The request
// is an argument of the helper and is therefore complete before the call starts; a refusal reaches
// the caller when the returned task is awaited.
QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::createSharedWorkspace(
    rpc_contract::BootstrapLocale initialLocale, std::string name,
    app_logic::WorkspaceProfileUpdateSource profileSource, runtime::CallContext context) {
    auto pending = sharingCall(rpc_, &app_logic::TaskAppRPC::createSharedWorkspace,
                               sharingRequestOrThrow(rpc_contract::makeCreateSharedWorkspaceRequest(
                                   initialLocale, name, app_logic::toProfileChoice(profileSource))),
                               std::move(context), rpc_contract::readCreateSharedWorkspaceResponse,
                               WorkspaceSharingRPCError::sharingRejected);
    co_return co_await std::move(pending);
}

// The answer carries nothing to return. Awaiting it is still needed, since a rejection or a broken
// answer surfaces only there.
QCoro::Task<void> WorkspaceSharingRPC::renameWorkspace(domain::WorkspaceId workspaceId,
                                                       std::string name,
                                                       runtime::CallContext context) {
    auto pending = sharingCall(
        rpc_, &app_logic::TaskAppRPC::renameWorkspace,
        sharingRequestOrThrow(rpc_contract::makeRenameWorkspaceRequest(workspaceId, name)),
        std::move(context), rpc_contract::readRenameWorkspaceResponse,
        WorkspaceSharingRPCError::sharingRejected);
    co_await std::move(pending);
}

// Both values of the flag are sent as given; the call sets the state and does not toggle it, so
// repeating it with the same flag asks for the same state.
QCoro::Task<void> WorkspaceSharingRPC::updateWorkspaceImageCompression(
    domain::WorkspaceId workspaceId, bool compressAttachmentImages, runtime::CallContext context) {
    auto pending =
        sharingCall(rpc_, &app_logic::TaskAppRPC::updateWorkspaceImageCompression,
                    rpc_contract::makeUpdateWorkspaceImageCompressionRequest(
                        workspaceId, compressAttachmentImages),
                    std::move(context), rpc_contract::readUpdateWorkspaceImageCompressionResponse,
                    WorkspaceSharingRPCError::sharingRejected);
    co_await std::move(pending);
}

// Removing someone else and leaving are separate calls with separate rejection cases, so callers
// must handle the reasons of this one apart from those of leaveWorkspace.
QCoro::Task<void> WorkspaceSharingRPC::removeWorkspaceMember(domain::WorkspaceId workspaceId,
                                                             domain::UserId memberUserId,
                                                             runtime::CallContext context) {
    auto pending =
        sharingCall(rpc_, &app_logic::TaskAppRPC::removeWorkspaceMember,
                    rpc_contract::makeRemoveWorkspaceMemberRequest(workspaceId, memberUserId),
                    std::move(context), rpc_contract::readRemoveWorkspaceMemberResponse,
                    WorkspaceSharingRPCError::memberRemovalRejected);
    co_await std::move(pending);
}

QCoro::Task<app_logic::WorkspaceLeaveResult> WorkspaceSharingRPC::leaveWorkspace(
    domain::WorkspaceId workspaceId, runtime::CallContext context) {
    auto pending = sharingCall(rpc_, &app_logic::TaskAppRPC::leaveWorkspace,
                               rpc_contract::makeLeaveWorkspaceRequest(workspaceId),
                               std::move(context), rpc_contract::readLeaveWorkspaceResponse,
                               WorkspaceSharingRPCError::leaveRejected);
    co_await std::move(pending);
    // Reached only when the server accepted the exit, because every refusal has thrown at the
    // await above.
    co_return app_logic::WorkspaceLeaveResult::left;
}

// Refusals become the deletion's own case with the server's reason, which lets the caller explain
// why the workspace still exists.
QCoro::Task<void> WorkspaceSharingRPC::deleteWorkspace(domain::WorkspaceId workspaceId,
                                                       runtime::CallContext context) {
    auto pending = sharingCall(rpc_, &app_logic::TaskAppRPC::deleteWorkspace,
                               rpc_contract::makeDeleteWorkspaceRequest(workspaceId),
                               std::move(context), rpc_contract::readDeleteWorkspaceResponse,
                               WorkspaceSharingRPCError::workspaceDeletionRejected);
    co_await std::move(pending);
}

QCoro::Task<app_logic::WorkspaceSharingInvitation> WorkspaceSharingRPC::createInvitation(
    domain::WorkspaceId workspaceId,
    std::optional<app_logic::WorkspaceProfileUpdateSource> profileSource,
    std::optional<std::string> sharedWorkspaceName, runtime::CallContext context) {
    // The kind is inferred from whether a name was passed, not looked up: "Team" gives personal,
    // none gives shared, and an empty string still counts as a name and gives personal. It has to
    // be read before the name is moved into the request. Callers must therefore pass a name only
    // for a personal workspace.
    const auto kind =
        sharedWorkspaceName ? domain::WorkspaceKind::personal : domain::WorkspaceKind::shared;
    auto pending = sharingCall(
        rpc_, &app_logic::TaskAppRPC::createInvitation,
        sharingRequestOrThrow(rpc_contract::makeCreateInvitationRequest(
            {.workspaceId = std::move(workspaceId),
             .workspaceKind = kind,
             .inviterProfile = profileSource
                                   ? std::optional(app_logic::toProfileChoice(*profileSource))
                                   : std::nullopt,
             .sharedWorkspaceName = std::move(sharedWorkspaceName)})),
        std::move(context), rpc_contract::readCreateInvitationResponse,
        WorkspaceSharingRPCError::sharingRejected);
    // The contract's link is converted to the app's own type here, so callers do not depend on the
    // contract's answer type.
    auto link = co_await std::move(pending);
    co_return app_logic::WorkspaceSharingInvitation{.url = std::move(link.url),
                                                    .expiresAt = link.expiresAt};
}

// The workspace is known only from the answer, as the caller holds just a token. A malformed token
// is refused by the builder, before anything is sent, and looks to the caller like a refused
// profile source.
QCoro::Task<domain::WorkspaceId> WorkspaceSharingRPC::acceptInvitation(
    std::string token, app_logic::WorkspaceProfileUpdateSource profileSource,
    runtime::CallContext context) {
    auto pending = sharingCall(rpc_, &app_logic::TaskAppRPC::acceptInvitation,
                               sharingRequestOrThrow(rpc_contract::makeAcceptInvitationRequest(
                                   std::move(token), app_logic::toProfileChoice(profileSource))),
                               std::move(context), rpc_contract::readAcceptInvitationResponse,
                               WorkspaceSharingRPCError::sharingRejected);
    co_return co_await std::move(pending);
}

// The operation id is the caller's and goes into the request as it is. A repeat of the same update
// must pass the same id again; a new one would present it as a different operation.
QCoro::Task<void> WorkspaceSharingRPC::updateMembershipProfile(
    domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
    app_logic::WorkspaceProfileUpdateSource profileSource, runtime::CallContext context) {
    auto pending =
        sharingCall(rpc_, &app_logic::TaskAppRPC::updateMembershipProfile,
                    sharingRequestOrThrow(rpc_contract::makeUpdateMembershipProfileRequest(
                        {.workspaceId = std::move(workspaceId),
                         .choice = app_logic::toProfileChoice(profileSource),
                         .operationId = std::move(operationId.value)})),
                    std::move(context), rpc_contract::readUpdateMembershipProfileResponse,
                    WorkspaceSharingRPCError::profileUpdateRejected);
    co_await std::move(pending);
}

QCoro::Task<void> WorkspaceSharingRPC::updateMembershipNotificationSettings(
    domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
    app_logic::WorkspaceNotificationSetting setting, bool value, runtime::CallContext context) {
    const auto rpc = rpc_;
    // The meaning of `value` depends on the setting. For a notification kind, true switches it on;
    // for the mute setting, true silences the workspace. So true asks for more notifications in
    // one case and fewer in the other.
    const auto* kind = std::get_if<app_logic::WorkspaceNotificationSetting::Kind>(&setting.setting);
    const rpc_contract::NotificationSettingChange change =
        kind ? rpc_contract::NotificationSettingChange{rpc_contract::NotificationKindChange{
                   .settingsKey = std::string(domain::toRawValue(kind->kind)), .enabled = value}}
             : rpc_contract::NotificationSettingChange{rpc_contract::MuteChange{.muted = value}};
    // Every kind has its settings key, so the builder refuses nothing here.
    auto request = rpc_contract::makeUpdateMembershipNotificationSettingsRequest(
                       workspaceId, change, replacedOperationIdBytes)
                       .value();
    // This must follow the builder, which has already filled the field with an id of its own.
    request.set_operation_id(std::move(operationId.value));
    auto pending = rpc->updateMembershipNotificationSettings(request, std::move(context));
    // The response is discarded, but a failure of the call itself still throws here.
    co_await std::move(pending);
}

}  // namespace quorla::app_composition
