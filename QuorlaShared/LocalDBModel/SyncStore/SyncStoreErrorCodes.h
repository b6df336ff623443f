// The two codes of the local sync store. Each is written here once and used through its constant.
#pragma once

namespace quorla::local_db {

inline constexpr char kLocalSyncQueryFailed[] = "LOCAL_SYNC_QUERY_FAILED";
inline constexpr char kLocalSyncTransactionFailed[] = "LOCAL_SYNC_TRANSACTION_FAILED";

}  // namespace quorla::local_db
