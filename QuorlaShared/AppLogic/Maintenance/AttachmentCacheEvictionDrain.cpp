/*
 * Works through a workspace's pending cache evictions in sequence: read the list from the store,
 * check it as a whole, then for one record after another apply the cache effect and mark it
 * complete. The first failure ends the drain, and records completed before it stay completed.
 */
#include "AppLogic/Maintenance/AttachmentCacheEvictionDrain.h"

#include <utility>
#include <variant>
#include <vector>

namespace quorla::app_logic::AttachmentCacheEvictionDrain {

namespace {

using local_db::LocalAttachmentCacheEvictionRecord;

// An empty list is consistent, and the first record is checked for its workspace alone.
bool isConsistentPendingList(const std::vector<LocalAttachmentCacheEvictionRecord>& records,
                             const domain::WorkspaceId& workspaceId) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (records[index].workspaceId() != workspaceId) {
            return false;
        }
        // Generations 4, 7, 9 pass; 4, 4 fails as a repeat and 7, 5 as a step back. Gaps are
        // allowed.
        if (index > 0 && records[index].generation() <= records[index - 1].generation()) {
            return false;
        }
    }
    return true;
}

// True when the effect succeeded; one that throws failed.
QCoro::Task<bool> applyEffect(const LocalAttachmentCacheEvictionRecord& record,
                              const domain::UserId& userId,
                              AttachmentCacheEvictionEffectPort& effects) {
    // The awaits sit inside the `try`, so a throw while the task is created and one raised when it
    // resumes both become `false`.
    try {
        if (const auto* attachment =
                std::get_if<LocalAttachmentCacheEvictionRecord::Attachment>(&record.value)) {
            auto invalidating = effects.invalidateAttachment(userId, attachment->workspaceId,
                                                             attachment->attachmentId);
            co_return (co_await std::move(invalidating)).has_value();
        }
        // Reached for a record that holds no attachment, which asks for the whole workspace to be
        // reconciled.
        auto reconciling = effects.reconcileWorkspace(userId, record.workspaceId());
        co_return (co_await std::move(reconciling)).has_value();
    } catch (...) {
        co_return false;
    }
}

}  // namespace

QCoro::Task<DrainAttachmentCacheEvictionsResult> drain(domain::UserId userId,
                                                       domain::WorkspaceId workspaceId,
                                                       LocalInitialSyncStoreAPI& store,
                                                       AttachmentCacheEvictionEffectPort& effects) {
    const auto localDatabase = std::unexpected(DrainAttachmentCacheEvictionsError::localDatabase);
    auto reading = store.readPendingAttachmentCacheEvictions(workspaceId);
    auto pending = co_await std::move(reading);
    if (!pending) {
        co_return localDatabase;
    }
    // Checked before the first effect, so an inconsistent list leaves the cache untouched.
    if (!isConsistentPendingList(*pending, workspaceId)) {
        co_return localDatabase;
    }
    // `pending` and `userId` live in this coroutine's frame, which keeps the references given to
    // `applyEffect` valid across its suspensions.
    for (auto& record : *pending) {
        auto effect = applyEffect(record, userId, effects);
        if (!co_await std::move(effect)) {
            co_return std::unexpected(DrainAttachmentCacheEvictionsError::effectFailed);
        }
        // Completion must follow the effect: the other way round, a failed effect would leave no
        // pending record to retry. If completion itself fails, a later drain may apply the same
        // effect again, so effects have to bear repetition.
        auto completing = store.completePendingAttachmentCacheEviction(record);
        const auto completed = co_await std::move(completing);
        if (!completed) {
            co_return localDatabase;
        }
    }
    co_return DrainAttachmentCacheEvictionsResult{};
}

}  // namespace quorla::app_logic::AttachmentCacheEvictionDrain
