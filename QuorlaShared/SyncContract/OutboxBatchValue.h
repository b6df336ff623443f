// The next push cut off the front of an outbox queue, and what an entry needs to be part of one.
#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

// An outbox entry that can travel in a push: it names the local operation the server answers to.
// Its JSON form (to and from `nlohmann::ordered_json`) is needed only to code a batch.
template <class Entry>
concept OutboxBatchEntry = std::copyable<Entry> && requires(const Entry& entry) {
    { entry.localOperationId() } -> std::convertible_to<LocalOperationId>;
};

// The entries of one push in queue order, with the measured size of exactly that request (0 for
// no entry). JSON coding: "SyncContract/OutboxBatchValueJson.h".
template <class Entry>
struct OutboxBatchValue {
    std::int64_t encodedByteLength = 0;
    std::vector<Entry> entries;

    bool operator==(const OutboxBatchValue&) const = default;
};

}  // namespace quorla::sync
