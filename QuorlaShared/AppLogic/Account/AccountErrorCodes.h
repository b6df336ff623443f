// The failure codes of linking, deletion and sign-out that no lower module defines, sorted by
// code. REAUTH_REQUIRED, CONFIGURATION and the server's deletion codes come from RPCContract.
#pragma once

namespace quorla::app_logic {

inline constexpr char kAuthenticationUnavailable[] = "AUTHENTICATION_UNAVAILABLE";
inline constexpr char kCancelled[] = "CANCELLED";
inline constexpr char kLocalPurgeFailed[] = "LOCAL_PURGE_FAILED";
inline constexpr char kNetwork[] = "NETWORK";
inline constexpr char kNotAnonymous[] = "NOT_ANONYMOUS";
inline constexpr char kPushUnregistrationFailed[] = "PUSH_UNREGISTRATION_FAILED";
inline constexpr char kReauthFailed[] = "REAUTH_FAILED";
inline constexpr char kReauthUnavailable[] = "REAUTH_UNAVAILABLE";
inline constexpr char kSignOutFailed[] = "SIGN_OUT_FAILED";

}  // namespace quorla::app_logic
