/*
 * Turns the server's result for an in-flight task entry into an acknowledged or permanently
 * rejected resolution. The two are paired by operation id first, and the effect is compared with
 * the command only when the result is an applied one.
 */
#include "SyncContract/Task/MutationResultLogic.h"

#include "SyncContract/SyncErrorCodes.h"

namespace quorla::sync::MutationResultLogic {

const std::vector<std::string>& mutationRejectionReasons() {
    // Built once, on the first call, with thread-safe initialisation; later calls return a
    // reference to the same vector.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (const auto code : domain::allRawValues<MutationRejectionReason>()) {
            all.emplace_back(code);
        }
        return all;
    }();
    return codes;
}

std::expected<OutboxResolution, domain::DomainError> settleOutboxEntry(
    const OutboxEntry<TaskMutation, InFlightOutboxState>& entry, const TaskMutationResult& result) {
    if (result.localOperationId() != entry.mutation.localOperationId) {
        return std::unexpected(domain::DomainError{kMutationResultOperationMismatch});
    }
    if (const auto* rejected = std::get_if<TaskMutationRejected>(&result.value)) {
        return OutboxResolution{
            OutboxPermanentlyRejected{rejected->localOperationId, rejected->reason}};
    }
    const auto& applied = std::get<TaskMutationApplied>(result.value);
    if (!applied.effect.matches(entry.mutation.command)) {
        return std::unexpected(domain::DomainError{kMutationResultEffectMismatch});
    }
    // The first check proved this id equal to the entry's own.
    return OutboxResolution{OutboxAcknowledged{applied.localOperationId, applied.effect}};
}

}  // namespace quorla::sync::MutationResultLogic
