/*
 * Adapts two supplied deletion operations and a hash function to the clean-up driver's coroutine
 * interface. Deletions are awaited, so the caller resumes only when the operation has ended; the
 * digest and the two cache hooks complete without suspending.
 */
#include "Secrets/AccountPurgeWorkspaceArtifacts.h"

#include <utility>

#include "LocalDBModel/Core/Sha256.h"

namespace quorla::secrets {

AccountPurgeWorkspaceArtifacts::AccountPurgeWorkspaceArtifacts(DeleteSecret deleteSecret,
                                                               DeleteCache deleteCache)
    : deleteSecret_(std::move(deleteSecret)), deleteCache_(std::move(deleteCache)) {}

QCoro::Task<std::string> AccountPurgeWorkspaceArtifacts::digestSHA256(std::string text) {
    co_return local_db::sha256LowerHex(text);
}

// The key is taken by value, so the coroutine frame owns it, then moved on because it is not
// needed again.
QCoro::Task<void> AccountPurgeWorkspaceArtifacts::deleteSecureStoreItem(std::string key) {
    co_await deleteSecret_(std::move(key));
}

QCoro::Task<void> AccountPurgeWorkspaceArtifacts::deleteCacheDirectory(
    std::vector<std::string> segments) {
    co_await deleteCache_(std::move(segments));
}

QCoro::Task<void> AccountPurgeWorkspaceArtifacts::prepareCacheDirectoryDeletion(
    domain::UserId /*userId*/, domain::WorkspaceId /*workspaceId*/) {
    // Makes this a coroutine, so the caller gets a finished task to await.
    co_return;
}

QCoro::Task<void> AccountPurgeWorkspaceArtifacts::didAttemptCacheDirectoryDeletion(
    domain::UserId /*userId*/, domain::WorkspaceId /*workspaceId*/) {
    co_return;
}

}  // namespace quorla::secrets
