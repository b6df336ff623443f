// The fixed numbers that bound every account's sync traffic. Nothing changes them at run time.
#pragma once

#include <cstdint>

namespace quorla::sync::SyncLimits {

// The most mutations one push request carries.
inline constexpr std::int64_t MAX_PUSH_MUTATIONS = 50;
// The most bytes of one serialized push request; a request of exactly this size still fits.
inline constexpr std::int64_t MAX_PUSH_REQUEST_BYTES = 524288;
// The quiet time a push request waits for further requests.
inline constexpr std::int64_t OUTBOX_PUSH_DEBOUNCE_MILLISECONDS = 750;
// The longest a burst of push requests can delay its push, from the burst's first request.
inline constexpr std::int64_t OUTBOX_PUSH_MAX_WAIT_MILLISECONDS = 2000;
// The most events an attachment-cache eviction ledger keeps.
inline constexpr std::int64_t ATTACHMENT_CACHE_EVICTION_LEDGER_LIMIT = 100;

}  // namespace quorla::sync::SyncLimits
