// The sharing store's view of the unsettled member-profile updates: at most one per user and
// workspace, kept across restarts so that a retry sends the same operation id.
#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/WorkspaceSharing/StoredWorkspaceProfileUpdateAttempt.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Domain/Core/Identifiers.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_composition {

// Every operation is for the signed-in user. `fingerprint` is the text of
// WorkspaceProfileUpdateLogic::fingerprint for the update.
class WorkspaceProfileUpdateAttemptPort {
public:
    virtual ~WorkspaceProfileUpdateAttemptPort() = default;

    // The stored attempt of the workspace, or none when there is none that reads.
    [[nodiscard]] virtual QCoro::Task<std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt>>
    loadPending(domain::WorkspaceId workspaceId) = 0;
    // The operation id of the stored attempt when it is for this fingerprint, else none.
    [[nodiscard]] virtual QCoro::Task<std::optional<sync::LocalOperationId>> load(
        std::string fingerprint, domain::WorkspaceId workspaceId) = 0;
    // Stores the attempt in place of any earlier one of the workspace.
    [[nodiscard]] virtual QCoro::Task<void> save(
        std::string fingerprint, sync::LocalOperationId operationId,
        app_logic::WorkspaceProfileUpdateSource profileSource, domain::WorkspaceId workspaceId) = 0;
    // Removes the stored attempt only when it carries `operationId`.
    [[nodiscard]] virtual QCoro::Task<void> clear(sync::LocalOperationId operationId,
                                                  domain::WorkspaceId workspaceId) = 0;
};

}  // namespace quorla::app_composition
