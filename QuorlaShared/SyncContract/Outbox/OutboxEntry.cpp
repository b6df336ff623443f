/*
 * Raises the state-mismatch error outside the templates, so the entry header needs only the JSON
 * forward declarations.
 */
#include "SyncContract/Outbox/OutboxEntry.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::sync {

void throwOutboxStateMismatch(const nlohmann::ordered_json& state) {
    domain::throwDataCorrupted(nlohmann::json(state), "Outbox state mismatch");
}

}  // namespace quorla::sync
