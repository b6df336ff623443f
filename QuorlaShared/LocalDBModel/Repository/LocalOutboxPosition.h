// The place of one pending mutation in the account's single outbox order.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::local_db {

// Both outboxes draw sequences from one counter, so the sequences of task and list entries compare
// directly and a lower one is an earlier change.
struct LocalOutboxPosition {
    sync::LocalOperationId localOperationId;
    domain::WorkspaceId workspaceId;
    std::int64_t sequence = 0;

    bool operator==(const LocalOutboxPosition&) const = default;
};

// {"localOperationId", "workspaceId", "sequence"}, all required; the sequence a whole number.
void to_json(nlohmann::ordered_json& json, const LocalOutboxPosition& position);
void from_json(const nlohmann::ordered_json& json, LocalOutboxPosition& position);

}  // namespace quorla::local_db
