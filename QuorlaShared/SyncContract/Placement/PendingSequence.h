// The pending outbox entries that a confirmed place does not hold yet, in the order they apply.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorla::sync {

// Pointers into `entries` to those whose sequence (read through `sequenceOf`, a data member or a
// member function) is above `confirmedSequence`, lowest sequence first; equal sequences keep their
// given order. The pointers live as long as `entries` is unchanged.
template <class Entry, class SequenceOf>
[[nodiscard]] std::vector<const Entry*> entriesAfterSequence(const std::vector<Entry>& entries,
                                                             std::int64_t confirmedSequence,
                                                             SequenceOf sequenceOf) {
    std::vector<const Entry*> younger;
    younger.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (std::invoke(sequenceOf, entry) > confirmedSequence) {
            younger.push_back(&entry);
        }
    }
    std::ranges::stable_sort(younger, {}, [&sequenceOf](const Entry* entry) -> std::int64_t {
        return std::invoke(sequenceOf, *entry);
    });
    return younger;
}

}  // namespace quorla::sync
