/*
 * Stands in for attachment maintenance without touching any storage: both effects report a
 * failure, while the workspace purge reports an empty result. None of the coroutines awaits
 * anything, so each has its answer at once.
 */
#include "Quorla/AppEnvironment/UnconfiguredAttachmentPorts.h"

namespace quorla::app {
namespace {

// The shared answer of both effects. The failure travels as a value in the result, so callers must
// check it; nothing is thrown.
app_logic::AttachmentCacheEvictionEffectResult storageFailed() {
    return std::unexpected(app_logic::AttachmentCacheEvictionEffectError{
        app_logic::AttachmentCacheEvictionEffectError::Reason::storageFailed});
}

}  // namespace

QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult>
UnconfiguredAttachmentEffects::reconcileWorkspace(domain::UserId, domain::WorkspaceId) {
    co_return storageFailed();
}

QCoro::Task<app_logic::AttachmentCacheEvictionEffectResult>
UnconfiguredAttachmentEffects::invalidateAttachment(domain::UserId, domain::WorkspaceId,
                                                    domain::AttachmentId) {
    co_return storageFailed();
}

QCoro::Task<app_logic::WorkspaceArtifactCleanupResult>
UnconfiguredWorkspaceArtifacts::purgeWorkspaceArtifacts(domain::UserId, domain::WorkspaceId) {
    // A default-made result, so unlike the effects above the caller sees no failure here.
    co_return app_logic::WorkspaceArtifactCleanupResult{};
}

}  // namespace quorla::app
