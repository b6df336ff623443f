// The device side of a lost workspace's artifact clean-up: digests of identifiers, and the
// deletion of the workspace's secure-store item and cache directory through given operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"

namespace quorla::secrets {

// Holds only its two operations; usable from several tasks at once. The operations' failures
// reach the caller unchanged, never retried or recorded here.
class AccountPurgeWorkspaceArtifacts final : public app_logic::WorkspaceArtifactCleanupDriver {
public:
    // Deletes one secure-store item by key; a missing item counts as deleted.
    using DeleteSecret = std::function<QCoro::Task<void>(std::string key)>;
    // Deletes the cache directory the segments name; a missing one counts as deleted.
    using DeleteCache = std::function<QCoro::Task<void>(std::vector<std::string> segments)>;

    AccountPurgeWorkspaceArtifacts(DeleteSecret deleteSecret, DeleteCache deleteCache);

    // Never throws.
    QCoro::Task<std::string> digestSHA256(std::string text) override;
    QCoro::Task<void> deleteSecureStoreItem(std::string key) override;
    QCoro::Task<void> deleteCacheDirectory(std::vector<std::string> segments) override;
    // Nothing on this device holds the cache open: both succeed at once.
    QCoro::Task<void> prepareCacheDirectoryDeletion(domain::UserId userId,
                                                    domain::WorkspaceId workspaceId) override;
    QCoro::Task<void> didAttemptCacheDirectoryDeletion(domain::UserId userId,
                                                       domain::WorkspaceId workspaceId) override;

private:
    DeleteSecret deleteSecret_;
    DeleteCache deleteCache_;
};

}  // namespace quorla::secrets
