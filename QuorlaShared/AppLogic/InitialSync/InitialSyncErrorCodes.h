// The codes of the initial sync's errors, of the eviction drain's and of the document mapper's
// failed conversions.
#pragma once

namespace quorla::app_logic {

inline constexpr char kAccessDenied[] = "ACCESS_DENIED";
inline constexpr char kEffectFailed[] = "EFFECT_FAILED";
inline constexpr char kInvalidDocument[] = "INVALID_DOCUMENT";
inline constexpr char kInvalidRawDocument[] = "INVALID_RAW_DOCUMENT";
inline constexpr char kLocalDatabase[] = "LOCAL_DATABASE";
inline constexpr char kOffline[] = "OFFLINE";
inline constexpr char kStopped[] = "STOPPED";
inline constexpr char kSyncFailed[] = "SYNC_FAILED";

}  // namespace quorla::app_logic
