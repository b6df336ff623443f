// The port through which the initial sync asks for a lost workspace's artifacts to be removed,
// and the storage driver the standard cleanup works over.
#pragma once

#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupResult.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

class WorkspaceAccessArtifactCleanupPort {
public:
    virtual ~WorkspaceAccessArtifactCleanupPort() = default;

    // Removes the workspace's artifacts for the user. A throw counts as a result that is not a
    // success.
    virtual QCoro::Task<WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId userId, domain::WorkspaceId workspaceId) = 0;
};

// Implemented by the device storage; must accept concurrent calls.
class WorkspaceArtifactCleanupDriver {
public:
    virtual ~WorkspaceArtifactCleanupDriver() = default;

    // The lower-case hexadecimal SHA-256 of the text's UTF-8 bytes (64 characters); may throw.
    virtual QCoro::Task<std::string> digestSHA256(std::string text) = 0;

    // Deletes the secure-store item; an absent item counts as deleted. Throws on failure.
    virtual QCoro::Task<void> deleteSecureStoreItem(std::string key) = 0;

    // Deletes the directory the segments name below the caches directory, with its contents; an
    // absent directory counts as deleted. Throws on failure.
    virtual QCoro::Task<void> deleteCacheDirectory(std::vector<std::string> segments) = 0;

    // Lets users of the workspace's cache let go of it; a throw keeps the directory.
    virtual QCoro::Task<void> prepareCacheDirectoryDeletion(domain::UserId userId,
                                                            domain::WorkspaceId workspaceId) = 0;

    // Called after every attempt to delete the directory, also when the preparation threw. Never
    // throws.
    virtual QCoro::Task<void> didAttemptCacheDirectoryDeletion(domain::UserId userId,
                                                               domain::WorkspaceId workspaceId) = 0;
};

}  // namespace quorla::app_logic
