// The next push cut off the front of an outbox queue, and what an entry needs to be part of one.
#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::sync {

// A mutation that can travel in a push: it carries the local operation the server answers to.
template <class Mutation>
concept OutboxBatchMutation = requires(const Mutation& mutation) {
    { mutation.localOperationId } -> std::convertible_to<LocalOperationId>;
};

// An element of a batch: `localOperationIdOf(entry)`, found next to the entry's type, names its
// local operation. Its JSON form (to and from `nlohmann::ordered_json`) is needed only to code a
// batch.
template <class Entry>
concept OutboxBatchEntry = std::copyable<Entry> && requires(const Entry& entry) {
    { localOperationIdOf(entry) } -> std::convertible_to<LocalOperationId>;
};

// An outbox entry of a batch mutation stands for its mutation's local operation.
template <OutboxBatchMutation Mutation, OutboxEntryState State>
const LocalOperationId& localOperationIdOf(const OutboxEntry<Mutation, State>& entry) {
    return entry.mutation.localOperationId;
}

// The entries of one push in queue order, with the measured size of exactly that request (0 for
// no entry). JSON coding: "SyncContract/Outbox/OutboxBatchValueJson.h".
template <class Entry>
struct OutboxBatchValue {
    std::int64_t encodedByteLength = 0;
    std::vector<Entry> entries;

    bool operator==(const OutboxBatchValue&) const = default;
};

}  // namespace quorla::sync
