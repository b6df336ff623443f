/*
 * Looks up the pending position of each batch entry and stops at the first one that must wait for
 * another mutation of its workspace. The result is a count, so the caller can cut the batch to a
 * prefix without reordering it.
 */
#include "AppLogic/Push/MutationPushOrderingLogic.h"

#include <unordered_map>
#include <unordered_set>

namespace quorla::app_logic::MutationPushOrderingLogic {

std::expected<std::size_t, PushWorkerError> pushableCount(
    std::span<const sync::LocalOperationId> batch,
    std::span<const local_db::LocalOutboxPosition> own,
    std::span<const local_db::LocalOutboxPosition> other) {
    std::unordered_map<sync::LocalOperationId, const local_db::LocalOutboxPosition*> ownById;
    ownById.reserve(own.size());
    for (const auto& position : own) {
        if (!ownById.emplace(position.localOperationId, &position).second) {
            return std::unexpected(PushWorkerError::localOutbox);
        }
    }
    const std::unordered_set<sync::LocalOperationId> inBatch(batch.begin(), batch.end());
    for (std::size_t index = 0; index < batch.size(); ++index) {
        const auto found = ownById.find(batch[index]);
        if (found == ownById.end()) {
            return std::unexpected(PushWorkerError::localOutbox);
        }
        const auto& entry = *found->second;
        for (const auto& earlier : own) {
            // Strictly smaller, because `own` also holds the entry itself; an earlier mutation
            // inside the batch does not block, as it travels along.
            if (earlier.workspaceId == entry.workspaceId && earlier.sequence < entry.sequence &&
                !inBatch.contains(earlier.localOperationId)) {
                return index;
            }
        }
        for (const auto& pending : other) {
            // With batch sequences 3 and 5 and a 4 pending here, 3 passes and 5 stops, giving 1.
            if (pending.workspaceId == entry.workspaceId && pending.sequence <= entry.sequence) {
                return index;
            }
        }
    }
    return batch.size();
}

}  // namespace quorla::app_logic::MutationPushOrderingLogic
