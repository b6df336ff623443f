/*
 * Wraps another workspace cleanup and adds the removal of the user's background image. Both steps
 * are attempted in turn, with the outcome of each held until the second has ended. Only then is
 * the wrapped cleanup's exception rethrown, or its result returned with a failed image removal
 * added to it.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundArtifactCleanup.h"

#include <exception>
#include <utility>

#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"

namespace quorla::app_composition {

WorkspaceBackgroundArtifactCleanup::WorkspaceBackgroundArtifactCleanup(
    std::shared_ptr<app_logic::WorkspaceAccessArtifactCleanupPort> base,
    std::shared_ptr<WorkspaceBackgroundImageStore> images)
    : base_(std::move(base)), images_(std::move(images)) {}

QCoro::Task<app_logic::WorkspaceArtifactCleanupResult>
WorkspaceBackgroundArtifactCleanup::purgeWorkspaceArtifacts(domain::UserId userId,
                                                            domain::WorkspaceId workspaceId) {
    // Local copies keep both objects alive in the coroutine frame, so nothing after an await reads
    // a member of this object.
    const auto base = base_;
    const auto images = images_;
    app_logic::WorkspaceArtifactCleanupResult result;
    std::exception_ptr failure;
    try {
        result = co_await base->purgeWorkspaceArtifacts(userId, workspaceId);
    } catch (...) {
        // Rethrowing here would skip the image removal.
        failure = std::current_exception();
    }
    bool removed = true;
    try {
        // A named task: g++ 12 breaks a braced temporary inside a co_await operand.
        auto removal = images->remove({.userID = userId.value, .workspaceID = workspaceId.value});
        co_await std::move(removal);
    } catch (...) {
        removed = false;
    }
    // Comes before the check of `removed`: after an exception there is no result to which the
    // failed removal could be added.
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!removed) {
        result.failedOperations.push_back(
            app_logic::WorkspaceArtifactCleanupOperation::backgroundImage);
    }
    co_return result;
}

}  // namespace quorla::app_composition
