// The task and list push requests built from queued mutations, their encoded size, and the
// server's results decoded into the sync contract's values.
#pragma once

#include <cstdint>
#include <expected>
#include <vector>

#include "AppLogic/Push/PushWorkerError.h"
#include "SyncContract/List/ListMutationResult.h"
#include "SyncContract/List/ListOutboxLogic.h"
#include "SyncContract/Outbox/OutboxLogic.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace taskapp::v1 {
class PushListMutationsRequest;
class PushListMutationsResponse;
class PushTaskMutationsRequest;
class PushTaskMutationsResponse;
}  // namespace taskapp::v1

namespace quorla::app_logic::MutationRPCLogic {

// One wire mutation per mutation, in order. Provisional order keys, pin instants and task orders
// stay on the device; a schedule update whose recurrence is absent keeps it, an empty one clears
// it. Never fails.
[[nodiscard]] taskapp::v1::PushTaskMutationsRequest taskRequest(
    const std::vector<sync::TaskMutation>& mutations);
[[nodiscard]] taskapp::v1::PushListMutationsRequest listRequest(
    const std::vector<sync::ListMutation>& mutations);

// One result per element of `results`, in order, without pairing them with what was sent: a result
// without outcome is rejected `unknown`, an applied one without effect has effect `unknown`, an
// unspecified or unknown reason is `unknown`. invalidResponse for the first element with an empty
// local operation id or a malformed effect; no partial list.
[[nodiscard]] std::expected<std::vector<sync::TaskMutationResult>, PushWorkerError> decode(
    const taskapp::v1::PushTaskMutationsResponse& response);
[[nodiscard]] std::expected<std::vector<sync::ListMutationResult>, PushWorkerError> decode(
    const taskapp::v1::PushListMutationsResponse& response);

// The encoded size in bytes of the push request the entries would make; -1 when it cannot be
// encoded.
[[nodiscard]] std::int64_t measureTaskRequestBytes(
    const std::vector<sync::QueuedTaskOutboxEntry>& entries);
[[nodiscard]] std::int64_t measureListRequestBytes(
    const std::vector<sync::QueuedListOutboxEntry>& entries);

}  // namespace quorla::app_logic::MutationRPCLogic
