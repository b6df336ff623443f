// The failure codes that reading the contract's answers produces, sorted by code.
#pragma once

namespace quorla::rpc_contract {

inline constexpr char kAuthDeletionFailed[] = "AUTH_DELETION_FAILED";
inline constexpr char kDataDeletionFailed[] = "DATA_DELETION_FAILED";
inline constexpr char kDeletionInProgress[] = "DELETION_IN_PROGRESS";
inline constexpr char kInvalidResponse[] = "INVALID_RESPONSE";
inline constexpr char kReauthRequired[] = "REAUTH_REQUIRED";
inline constexpr char kSoleOwnerTransferRequired[] = "SOLE_OWNER_TRANSFER_REQUIRED";
inline constexpr char kUnknown[] = "UNKNOWN";

}  // namespace quorla::rpc_contract
