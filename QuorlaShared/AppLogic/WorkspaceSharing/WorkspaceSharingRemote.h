// The stores' view of the workspace sharing server calls, in domain terms.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/WorkspaceSharing/WorkspaceLeaveResult.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "AppLogic/WorkspaceSharing/WorkspaceSharingInvitation.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/CallContext.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_logic {

// Each operation makes one call and never retries. A refusal, an answer that breaks the contract
// and a profile source the request cannot carry (thrown before any call) are
// WorkspaceSharingRPCError; the call's own failures (RPCFailure, runtime::CancellationError) pass
// through unchanged.
class WorkspaceSharingRemote {
public:
    virtual ~WorkspaceSharingRemote() = default;

    // The user's personal workspace, created in `initialLocale` when there is none yet.
    [[nodiscard]] virtual QCoro::Task<domain::WorkspaceId> ensurePersonalWorkspace(
        rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context = {}) = 0;
    // `name` goes in its one-line form.
    [[nodiscard]] virtual QCoro::Task<domain::WorkspaceId> createSharedWorkspace(
        rpc_contract::BootstrapLocale initialLocale, std::string name,
        WorkspaceProfileUpdateSource profileSource, runtime::CallContext context = {}) = 0;
    // `name` goes in its one-line form.
    [[nodiscard]] virtual QCoro::Task<void> renameWorkspace(domain::WorkspaceId workspaceId,
                                                            std::string name,
                                                            runtime::CallContext context = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<void> updateWorkspaceImageCompression(
        domain::WorkspaceId workspaceId, bool compressAttachmentImages,
        runtime::CallContext context = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<void> removeWorkspaceMember(
        domain::WorkspaceId workspaceId, domain::UserId memberUserId,
        runtime::CallContext context = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<WorkspaceLeaveResult> leaveWorkspace(
        domain::WorkspaceId workspaceId, runtime::CallContext context = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<void> deleteWorkspace(domain::WorkspaceId workspaceId,
                                                            runtime::CallContext context = {}) = 0;
    // The profile source only when given; `sharedWorkspaceName` exactly as given, only when given
    // (it names a personal workspace that turns shared).
    [[nodiscard]] virtual QCoro::Task<WorkspaceSharingInvitation> createInvitation(
        domain::WorkspaceId workspaceId, std::optional<WorkspaceProfileUpdateSource> profileSource,
        std::optional<std::string> sharedWorkspaceName, runtime::CallContext context = {}) = 0;
    // The workspace joined.
    [[nodiscard]] virtual QCoro::Task<domain::WorkspaceId> acceptInvitation(
        std::string token, WorkspaceProfileUpdateSource profileSource,
        runtime::CallContext context = {}) = 0;
    // Under the caller's `operationId`, which every retry of the same change sends again.
    [[nodiscard]] virtual QCoro::Task<void> updateMembershipProfile(
        domain::WorkspaceId workspaceId, sync::LocalOperationId operationId,
        WorkspaceProfileUpdateSource profileSource, runtime::CallContext context = {}) = 0;
};

}  // namespace quorla::app_logic
