// The unsettled member-profile updates in the secure store: one item per user and workspace
// holding the attempt's JSON record.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppComposition/WorkspaceSharing/WorkspaceProfileUpdateAttemptPort.h"
#include "AppLogic/SecureStore/SecureStore.h"

namespace quorla::app_composition {

// Main thread. Every operation first asks `currentUserId` and, without a user, throws
// `WorkspaceProfileUpdateAttemptStoreError::currentAccountRequired` before touching the store;
// the store's own errors pass through unchanged. A record that does not decode reads as none,
// stays on `clear` and is replaced by the next `save`. Stores over the same items see each
// other's records.
class WorkspaceSharingProfileUpdateAttemptStore final : public WorkspaceProfileUpdateAttemptPort {
public:
    WorkspaceSharingProfileUpdateAttemptStore(
        std::shared_ptr<app_logic::SecureStore> store,
        std::function<std::optional<domain::UserId>()> currentUserId);

    QCoro::Task<std::optional<app_logic::StoredWorkspaceProfileUpdateAttempt>> loadPending(
        domain::WorkspaceId workspaceId) override;
    QCoro::Task<std::optional<sync::LocalOperationId>> load(
        std::string fingerprint, domain::WorkspaceId workspaceId) override;
    // A record that is not UTF-8 (an operation id of other bytes) throws `invalidStoredValue`
    // and writes nothing.
    QCoro::Task<void> save(std::string fingerprint, sync::LocalOperationId operationId,
                           app_logic::WorkspaceProfileUpdateSource profileSource,
                           domain::WorkspaceId workspaceId) override;
    QCoro::Task<void> clear(sync::LocalOperationId operationId,
                            domain::WorkspaceId workspaceId) override;

private:
    // The item key of the signed-in user's attempt in the workspace.
    [[nodiscard]] std::string keyFor(const domain::WorkspaceId& workspaceId) const;

    std::shared_ptr<app_logic::SecureStore> store_;
    std::function<std::optional<domain::UserId>()> currentUserId_;
};

}  // namespace quorla::app_composition
