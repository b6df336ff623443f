// The codes and raw texts of the account data state.
#pragma once

namespace quorla::app_logic {

inline constexpr char kAccountListNotAvailable[] = "ACCOUNT_LIST_NOT_AVAILABLE";
inline constexpr char kFailed[] = "FAILED";

}  // namespace quorla::app_logic
