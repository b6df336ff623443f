/*
 * Wraps changes to one user's workspace cache in a fixed sequence: prepare the scope, change the
 * cache, then report the attempt. The public methods are not coroutines themselves; they copy the
 * members into an EffectSteps or a parameter and hand over to free coroutines, which never touch
 * the object again. Invalidation and reconciliation share effectAround and return the first
 * failure, while the workspace clean-up has its own sequence because it collects failures and
 * carries on.
 */
#include "AppComposition/Attachments/TaskAttachmentCacheEffects.h"

#include <utility>
#include <vector>

#include "AppLogic/Maintenance/WorkspaceArtifactCleanupLogic.h"

namespace quorla::app_composition {
namespace {

using app_logic::AttachmentCacheEvictionEffectError;
using app_logic::AttachmentCacheEvictionEffectResult;
using app_logic::AttachmentCacheScope;
using app_logic::WorkspaceArtifactCleanupOperation;

// Each step gets its own copy of what it needs: the effects may go while a step runs.
struct EffectSteps {
    // Shared ownership keeps the cache alive until the last step has finished, even if the effects
    // object is destroyed during an await.
    std::shared_ptr<app_logic::AttachmentCacheStore> cache;
    TaskAttachmentCacheEffects::Prepare prepare;
    TaskAttachmentCacheEffects::DeleteGrant deleteGrant;
    TaskAttachmentCacheEffects::DidAttempt didAttempt;
};

// The three steps around one change of the cache.
template <class Change>
QCoro::Task<AttachmentCacheEvictionEffectResult> effectAround(EffectSteps steps,
                                                              AttachmentCacheScope scope,
                                                              Change change) {
    // The scope is copied here, not moved, because the change and didAttempt still need it.
    auto preparing = steps.prepare(scope);
    co_await std::move(preparing);
    auto changing = change(*steps.cache, scope);
    const auto changed = co_await std::move(changing);
    // Runs before the result is looked at, so a failed change is followed by the refresh too;
    // returning early on the error would skip it.
    auto attempted = steps.didAttempt(scope);
    co_await std::move(attempted);
    if (!changed) {
        co_return std::unexpected(
            AttachmentCacheEvictionEffectError{app_logic::evictionEffectReason(changed.error())});
    }
    co_return AttachmentCacheEvictionEffectResult{};
}

// A failed purge does not stop the grant deletion. If both fail, the result lists cache first and
// then grant; an empty list means that everything succeeded.
QCoro::Task<app_logic::WorkspaceArtifactCleanupResult> purgeSteps(EffectSteps steps,
                                                                  AttachmentCacheScope scope) {
    std::vector<WorkspaceArtifactCleanupOperation> failed;
    auto preparing = steps.prepare(scope);
    co_await std::move(preparing);
    auto purging = steps.cache->purge(scope, {});
    const auto purged = co_await std::move(purging);
    if (!purged) {
        failed.push_back(WorkspaceArtifactCleanupOperation::cache);
    }
    const auto location = app_logic::WorkspaceArtifactCleanupLogic::location(
        scope.accountNamespace, scope.workspaceNamespace);
    // Stays false both when the scope yields no location and when the deletion throws, so the
    // single check below reports either case as grant.
    bool grantDeleted = false;
    if (location) {
        try {
            auto deleting = steps.deleteGrant(location->attachmentGrantKey);
            co_await std::move(deleting);
            // Reached only once the awaited deletion has completed without throwing.
            grantDeleted = true;
        } catch (...) {
        }
    }
    if (!grantDeleted) {
        failed.push_back(WorkspaceArtifactCleanupOperation::grant);
    }
    auto attempted = steps.didAttempt(scope);
    co_await std::move(attempted);
    co_return app_logic::WorkspaceArtifactCleanupResult{std::move(failed)};
}

// Takes the callback by value, so the coroutine's frame owns it while the call is suspended.
QCoro::Task<void> refreshSteps(TaskAttachmentCacheEffects::DidAttempt didAttempt,
                               AttachmentCacheScope scope) {
    auto attempted = didAttempt(std::move(scope));
    co_await std::move(attempted);
}

}  // namespace

TaskAttachmentCacheEffects::TaskAttachmentCacheEffects(
    std::shared_ptr<app_logic::AttachmentCacheStore> cache, Prepare prepare,
    DeleteGrant deleteGrant, DidAttempt didAttempt)
    : cache_(std::move(cache)),
      prepare_(std::move(prepare)),
      deleteGrant_(std::move(deleteGrant)),
      didAttempt_(std::move(didAttempt)) {}

QCoro::Task<AttachmentCacheEvictionEffectResult> TaskAttachmentCacheEffects::invalidateAttachment(
    domain::UserId userId, domain::WorkspaceId workspaceId, domain::AttachmentId attachmentId) {
    // The closure owns the identifier and is itself kept in effectAround's frame, so the
    // identifier outlasts the awaited invalidation.
    return effectAround(
        EffectSteps{cache_, prepare_, deleteGrant_, didAttempt_},
        AttachmentCacheScope::of(userId, workspaceId),
        [attachmentId = std::move(attachmentId)](app_logic::AttachmentCacheStore& cache,
                                                 const AttachmentCacheScope& scope) {
            return cache.invalidateAttachment(scope, attachmentId, {});
        });
}

QCoro::Task<AttachmentCacheEvictionEffectResult> TaskAttachmentCacheEffects::reconcileWorkspace(
    domain::UserId userId, domain::WorkspaceId workspaceId) {
    // Purges the same scope as purgeWorkspaceArtifacts but leaves the grant item in place.
    return effectAround(EffectSteps{cache_, prepare_, deleteGrant_, didAttempt_},
                        AttachmentCacheScope::of(userId, workspaceId),
                        [](app_logic::AttachmentCacheStore& cache,
                           const AttachmentCacheScope& scope) { return cache.purge(scope, {}); });
}

QCoro::Task<app_logic::WorkspaceArtifactCleanupResult>
TaskAttachmentCacheEffects::purgeWorkspaceArtifacts(domain::UserId userId,
                                                    domain::WorkspaceId workspaceId) {
    return purgeSteps(EffectSteps{cache_, prepare_, deleteGrant_, didAttempt_},
                      AttachmentCacheScope::of(userId, workspaceId));
}

QCoro::Task<void> TaskAttachmentCacheEffects::refreshUsage(AttachmentCacheScope scope) {
    return refreshSteps(didAttempt_, std::move(scope));
}

}  // namespace quorla::app_composition
