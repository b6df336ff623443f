// Cutting the next push off the front of an outbox queue within the push limits.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "SyncContract/Outbox/OutboxBatchValue.h"
#include "SyncContract/SyncErrorCodes.h"
#include "SyncContract/SyncLimits.h"

namespace quorla::sync {

// Sizes the whole push request that would carry exactly the candidate entries, in bytes; a
// negative answer means the request could not be built. Called synchronously, never kept.
template <class Measure, class Entry>
concept OutboxBatchMeasure = std::invocable < Measure&,
        const std::vector<Entry>
& > &&std::same_as<std::invoke_result_t<Measure&, const std::vector<Entry>&>, std::int64_t>;

namespace BatchLogic {

// The largest byte count a measure may answer; anything above it (or below 0) is not a size.
inline constexpr std::int64_t kMaximumMeasuredByteLength = 9007199254740991;  // 2^53 - 1

// The longest prefix of `entries` (queue order) within both push limits: at most
// MAX_PUSH_MUTATIONS entries and a request of at most MAX_PUSH_REQUEST_BYTES as `measure` sizes
// it. The measure is asked once per considered entry, with the whole candidate prefix, and the
// cut stops at the first candidate over the byte limit. "INVALID_PUSH_REQUEST_BYTE_LENGTH" as
// soon as the measure answers below 0 or above 2^53 - 1; "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT"
// when the first entry alone is too large. An empty queue gives an empty batch of 0 bytes
// without asking the measure.
template <OutboxBatchEntry Entry, OutboxBatchMeasure<Entry> Measure>
[[nodiscard]] std::expected<OutboxBatchValue<Entry>, domain::DomainError> takeBatch(
    const std::vector<Entry>& entries, Measure&& measure) {
    OutboxBatchValue<Entry> batch;
    const auto considered =
        std::min(entries.size(), static_cast<std::size_t>(SyncLimits::MAX_PUSH_MUTATIONS));
    for (std::size_t index = 0; index < considered; ++index) {
        batch.entries.push_back(entries[index]);
        const std::int64_t byteLength = std::invoke(measure, std::as_const(batch.entries));
        if (byteLength < 0 || byteLength > kMaximumMeasuredByteLength) {
            return std::unexpected(domain::DomainError{kInvalidPushRequestByteLength});
        }
        if (byteLength > SyncLimits::MAX_PUSH_REQUEST_BYTES) {
            batch.entries.pop_back();
            if (batch.entries.empty()) {
                return std::unexpected(domain::DomainError{kMutationExceedsPushRequestLimit});
            }
            break;
        }
        batch.encodedByteLength = byteLength;
    }
    return batch;
}

}  // namespace BatchLogic
}  // namespace quorla::sync
