// The failure codes that building the contract's requests and reading its answers produce, sorted
// by code.
#pragma once

namespace quorla::rpc_contract {

inline constexpr char kAIImageLimitExceeded[] = "AI_IMAGE_LIMIT_EXCEEDED";
inline constexpr char kAITaskCreationOriginNotAllowed[] = "AI_TASK_CREATION_ORIGIN_NOT_ALLOWED";
inline constexpr char kAuthDeletionFailed[] = "AUTH_DELETION_FAILED";
inline constexpr char kDataDeletionFailed[] = "DATA_DELETION_FAILED";
inline constexpr char kDeletionInProgress[] = "DELETION_IN_PROGRESS";
inline constexpr char kInvalidResponse[] = "INVALID_RESPONSE";
inline constexpr char kReauthRequired[] = "REAUTH_REQUIRED";
inline constexpr char kSoleOwnerTransferRequired[] = "SOLE_OWNER_TRANSFER_REQUIRED";
inline constexpr char kUnknown[] = "UNKNOWN";

}  // namespace quorla::rpc_contract
