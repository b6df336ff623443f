// The report codes of the push workers that no other rule produces, sorted by code.
#pragma once

namespace quorla::app_logic {

inline constexpr char kAppliedEffectFailed[] = "APPLIED_EFFECT_FAILED";
inline constexpr char kLocalOutbox[] = "LOCAL_OUTBOX";
inline constexpr char kPushFailed[] = "PUSH_FAILED";

}  // namespace quorla::app_logic
