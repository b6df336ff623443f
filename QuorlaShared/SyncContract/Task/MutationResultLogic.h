// Settling an in-flight task outbox entry with the server's result for it.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace quorla::sync::MutationResultLogic {

// The code of every rejection reason, in declaration order.
[[nodiscard]] const std::vector<std::string>& mutationRejectionReasons();

// The resolution of `entry` by `result`; never throws. A result for another operation fails with
// "MUTATION_RESULT_OPERATION_MISMATCH" before anything else is looked at; every rejection is
// permanent; an applied effect that does not answer the entry's command fails with
// "MUTATION_RESULT_EFFECT_MISMATCH". The caller decides what becomes of the entry on failure.
[[nodiscard]] std::expected<OutboxResolution, domain::DomainError> settleOutboxEntry(
    const OutboxEntry<TaskMutation, InFlightOutboxState>& entry, const TaskMutationResult& result);

}  // namespace quorla::sync::MutationResultLogic
