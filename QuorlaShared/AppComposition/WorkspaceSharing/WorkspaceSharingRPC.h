// The workspace sharing calls over the server's task service: one request built by the contract's
// builders, one call, and the answer read by the contract's readers.
#pragma once

#include <memory>

#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingRemote.h"

namespace quorla::app_composition {

// Holds nothing but the service, which copies share. A request the builders refuse (a profile
// source the request cannot carry, and the builders' stricter checks: an object key outside the
// avatar form, a blank kept-avatar name, a malformed token) throws invalidProfileSource before
// any call. An answer without a usable result, or refused with reason 0 (except leave and
// delete, which pass every reason on), throws invalidResponse; any other refusal its
// operation's case.
class WorkspaceSharingRPC final : public app_logic::WorkspaceSharingRemote {
public:
    explicit WorkspaceSharingRPC(std::shared_ptr<app_logic::TaskAppRPC> rpc);

    QCoro::Task<domain::WorkspaceId> ensurePersonalWorkspace(
        rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context = {}) override;
    QCoro::Task<domain::WorkspaceId> createSharedWorkspace(
        rpc_contract::BootstrapLocale initialLocale, std::string name,
        app_logic::WorkspaceProfileUpdateSource profileSource,
        runtime::CallContext context = {}) override;
    QCoro::Task<void> renameWorkspace(domain::WorkspaceId workspaceId, std::string name,
                                      runtime::CallContext context = {}) override;
    QCoro::Task<void> updateWorkspaceImageCompression(domain::WorkspaceId workspaceId,
                                                      bool compressAttachmentImages,
                                                      runtime::CallContext context = {}) override;
    QCoro::Task<void> removeWorkspaceMember(domain::WorkspaceId workspaceId,
                                            domain::UserId memberUserId,
                                            runtime::CallContext context = {}) override;
    QCoro::Task<app_logic::WorkspaceLeaveResult> leaveWorkspace(
        domain::WorkspaceId workspaceId, runtime::CallContext context = {}) override;
    QCoro::Task<void> deleteWorkspace(domain::WorkspaceId workspaceId,
                                      runtime::CallContext context = {}) override;
    // A given shared name goes with the workspace read as personal, the only kind that may carry
    // one; without a name it is read as shared.
    QCoro::Task<app_logic::WorkspaceSharingInvitation> createInvitation(
        domain::WorkspaceId workspaceId,
        std::optional<app_logic::WorkspaceProfileUpdateSource> profileSource,
        std::optional<std::string> sharedWorkspaceName, runtime::CallContext context = {}) override;
    QCoro::Task<domain::WorkspaceId> acceptInvitation(
        std::string token, app_logic::WorkspaceProfileUpdateSource profileSource,
        runtime::CallContext context = {}) override;
    QCoro::Task<void> updateMembershipProfile(domain::WorkspaceId workspaceId,
                                              sync::LocalOperationId operationId,
                                              app_logic::WorkspaceProfileUpdateSource profileSource,
                                              runtime::CallContext context = {}) override;

    // One setting under the caller's `operationId`; any answer is a success.
    QCoro::Task<void> updateMembershipNotificationSettings(
        domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
        app_logic::WorkspaceNotificationSetting setting, bool value,
        runtime::CallContext context = {});

private:
    std::shared_ptr<app_logic::TaskAppRPC> rpc_;
};

}  // namespace quorla::app_composition
