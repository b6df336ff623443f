// The codes of the local sync store and of the stored documents it cannot use. Each is written here
// once and used through its constant.
#pragma once

namespace quorla::local_db {

inline constexpr char kInvalidRawDocument[] = "INVALID_RAW_DOCUMENT";
inline constexpr char kLocalSyncQueryFailed[] = "LOCAL_SYNC_QUERY_FAILED";
inline constexpr char kLocalSyncTransactionFailed[] = "LOCAL_SYNC_TRANSACTION_FAILED";

}  // namespace quorla::local_db
