// The error codes of the sync contract's rules. Codes are stable texts shared with the server:
// each is written here once and used through its constant.
#pragma once

namespace quorla::sync {

inline constexpr char kAttachmentCacheEvictionGenerationExhausted[] =
    "ATTACHMENT_CACHE_EVICTION_GENERATION_EXHAUSTED";
inline constexpr char kAttachmentCacheEvictionIdDuplicated[] =
    "ATTACHMENT_CACHE_EVICTION_ID_DUPLICATED";
inline constexpr char kAttachmentCacheEvictionLedgerInvalid[] =
    "ATTACHMENT_CACHE_EVICTION_LEDGER_INVALID";
inline constexpr char kEmptyLocalOperationId[] = "EMPTY_LOCAL_OPERATION_ID";
inline constexpr char kEmptySyncDocumentId[] = "EMPTY_SYNC_DOCUMENT_ID";
inline constexpr char kInvalidPushRequestByteLength[] = "INVALID_PUSH_REQUEST_BYTE_LENGTH";
inline constexpr char kListTaskMoveLimitExceeded[] = "LIST_TASK_MOVE_LIMIT_EXCEEDED";
inline constexpr char kMutationExceedsPushRequestLimit[] = "MUTATION_EXCEEDS_PUSH_REQUEST_LIMIT";
inline constexpr char kMutationResultEffectMismatch[] = "MUTATION_RESULT_EFFECT_MISMATCH";
inline constexpr char kMutationResultOperationMismatch[] = "MUTATION_RESULT_OPERATION_MISMATCH";
inline constexpr char kTaskMutationTargetMismatch[] = "TASK_MUTATION_TARGET_MISMATCH";

}  // namespace quorla::sync
