// The reasons of bootstrap results that no lower module defines, sorted by code. OFFLINE comes from
// the initial sync, AUTHENTICATION_UNAVAILABLE from the account services and CONFIGURATION from
// RPCContract.
#pragma once

namespace quorla::app_logic {

inline constexpr char kAuthenticationRejected[] = "AUTHENTICATION_REJECTED";
inline constexpr char kClientUpdateRequired[] = "CLIENT_UPDATE_REQUIRED";
inline constexpr char kInvalidRequest[] = "INVALID_REQUEST";
inline constexpr char kServiceUnavailable[] = "SERVICE_UNAVAILABLE";

}  // namespace quorla::app_logic
