// The error codes of the local repositories and outboxes. Each is written here once and used
// through its constant; the two batch codes are the sync contract's own.
#pragma once

namespace quorla::local_db {

inline constexpr char kListMutationTargetMismatch[] = "LIST_MUTATION_TARGET_MISMATCH";
inline constexpr char kLocalCommentMutationCommandRequired[] =
    "LOCAL_COMMENT_MUTATION_COMMAND_REQUIRED";
inline constexpr char kLocalDatabaseUnavailable[] = "LOCAL_DATABASE_UNAVAILABLE";
inline constexpr char kLocalListMutationCommandRequired[] = "LOCAL_LIST_MUTATION_COMMAND_REQUIRED";
inline constexpr char kLocalOutboxCorrupt[] = "LOCAL_OUTBOX_CORRUPT";
inline constexpr char kLocalOutboxSettlementMismatch[] = "LOCAL_OUTBOX_SETTLEMENT_MISMATCH";
inline constexpr char kLocalQueryFailed[] = "LOCAL_QUERY_FAILED";
inline constexpr char kLocalTaskDeletionCommandRequired[] = "LOCAL_TASK_DELETION_COMMAND_REQUIRED";
inline constexpr char kLocalTransactionFailed[] = "LOCAL_TRANSACTION_FAILED";
inline constexpr char kTaskMutationTargetMismatch[] = "TASK_MUTATION_TARGET_MISMATCH";

}  // namespace quorla::local_db
