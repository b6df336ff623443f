// The parts of outbox entries that requests and outbox calls take, in entry order.
#pragma once

#include <vector>

#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_logic {

// The mutation of each entry.
template <class Entry>
[[nodiscard]] auto mutationsOf(const std::vector<Entry>& entries) {
    std::vector<decltype(Entry::mutation)> mutations;
    mutations.reserve(entries.size());
    for (const auto& entry : entries) {
        mutations.push_back(entry.mutation);
    }
    return mutations;
}

// The local operation identifier of each entry's mutation.
template <class Entry>
[[nodiscard]] std::vector<sync::LocalOperationId> localOperationIdsOf(
    const std::vector<Entry>& entries) {
    std::vector<sync::LocalOperationId> ids;
    ids.reserve(entries.size());
    for (const auto& entry : entries) {
        ids.push_back(entry.mutation.localOperationId);
    }
    return ids;
}

}  // namespace quorla::app_logic
