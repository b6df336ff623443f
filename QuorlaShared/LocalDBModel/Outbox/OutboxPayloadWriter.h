// The JSON texts kept in the `tagged_payload` column: what the storage driver writes when it
// inserts an outbox row. The application and the widget extension both write them.
#pragma once

#include <string>

#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::local_db {

// The value behind a new task outbox row: the queued mutation and who delivers it.
struct LocalTaskOutboxPayload {
    sync::TaskMutation mutation;
    TaskOutboxDelivery delivery;

    bool operator==(const LocalTaskOutboxPayload&) const = default;
};

// Compact {"mutation": the mutation exactly as the sync contract codes it, "delivery": the delivery
// object}. A schedule update that keeps the recurrence leaves "recurrence" out, as the contract
// does; writing it as null would clear the recurrence. Throws "Invalid Task Outbox delivery" for a
// widget delivery whose lease is not valid.
[[nodiscard]] std::string writeTaskOutboxPayload(const LocalTaskOutboxPayload& payload);

// The list mutation itself, compact, exactly as the sync contract codes it.
[[nodiscard]] std::string writeListOutboxPayload(const sync::ListMutation& mutation);

}  // namespace quorla::local_db
