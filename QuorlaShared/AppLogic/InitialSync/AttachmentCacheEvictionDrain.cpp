/*
 * Carries out the recorded attachment cache evictions of one workspace, in order of generation.
 * The pending list is read from the store once and checked as a whole before any effect runs; then
 * each record has its effect applied and is marked complete before the next one starts. The first
 * failure ends the run and leaves the remaining records pending for a later one.
 */
#include "AppLogic/InitialSync/AttachmentCacheEvictionDrain.h"

#include <utility>
#include <variant>
#include <vector>

namespace quorla::app_logic::AttachmentCacheEvictionDrain {

namespace {

using local_db::LocalAttachmentCacheEvictionRecord;

// Generations must rise strictly: 3, 5, 9 passes, while 3, 3 or 5, 4 is refused, as is a record of
// another workspace. An empty list is consistent, and the drain then succeeds without doing
// anything.
bool isConsistentPendingList(const std::vector<LocalAttachmentCacheEvictionRecord>& records,
                             const domain::WorkspaceId& workspaceId) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (records[index].workspaceId() != workspaceId) {
            return false;
        }
        if (index > 0 && records[index].generation() <= records[index - 1].generation()) {
            return false;
        }
    }
    return true;
}

QCoro::Task<AttachmentCacheEvictionEffectResult> applyEffect(
    const LocalAttachmentCacheEvictionRecord& record, const domain::UserId& userId,
    AttachmentCacheEvictionEffectPort& effects) {
    if (const auto* attachment =
            std::get_if<LocalAttachmentCacheEvictionRecord::Attachment>(&record.value)) {
        co_return co_await effects.invalidateAttachment(userId, attachment->workspaceId,
                                                        attachment->attachmentId);
    }
    co_return co_await effects.reconcileWorkspace(userId, record.workspaceId());
}

}  // namespace

QCoro::Task<DrainAttachmentCacheEvictionsResult> drain(domain::UserId userId,
                                                       domain::WorkspaceId workspaceId,
                                                       LocalInitialSyncStoreAPI& store,
                                                       AttachmentCacheEvictionEffectPort& effects) {
    const auto localDatabase = std::unexpected(DrainAttachmentCacheEvictionsError::localDatabase);
    auto pending = co_await store.readPendingAttachmentCacheEvictions(workspaceId);
    if (!pending) {
        co_return localDatabase;
    }
    if (!isConsistentPendingList(*pending, workspaceId)) {
        co_return localDatabase;
    }
    for (auto& record : *pending) {
        const auto applied = co_await applyEffect(record, userId, effects);
        if (!applied) {
            co_return std::unexpected(DrainAttachmentCacheEvictionsError::effectFailed);
        }
        // Completed only after its effect succeeded. If this write fails, the effect has already
        // happened and the record may be met again, so effects must bear repeating.
        const auto completed = co_await store.completePendingAttachmentCacheEviction(record);
        if (!completed) {
            co_return localDatabase;
        }
    }
    co_return DrainAttachmentCacheEvictionsResult{};
}

}  // namespace quorla::app_logic::AttachmentCacheEvictionDrain
