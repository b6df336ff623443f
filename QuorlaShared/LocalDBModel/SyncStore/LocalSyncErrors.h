// The two failures of the local sync store. Each carries one fixed code and nothing else: the
// underlying cause is dropped on purpose, so callers classify by type and code alone.
#pragma once

#include <expected>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "LocalDBModel/SyncStore/SyncStoreErrorCodes.h"

namespace quorla::local_db {

// Any failure of a sync store write: "LOCAL_SYNC_TRANSACTION_FAILED".
struct LocalSyncWriteError {
    [[nodiscard]] static constexpr std::string_view code() { return kLocalSyncTransactionFailed; }

    bool operator==(const LocalSyncWriteError&) const = default;
};

// Any failure of a read of the sync store's own state: "LOCAL_SYNC_QUERY_FAILED".
struct LocalSyncReadError {
    [[nodiscard]] static constexpr std::string_view code() { return kLocalSyncQueryFailed; }

    bool operator==(const LocalSyncReadError&) const = default;
};

// What a sync store write or read answers: its value, or the failure with the fixed code.
template <class T>
using LocalSyncWriteResult = std::expected<T, LocalSyncWriteError>;
template <class T>
using LocalSyncReadResult = std::expected<T, LocalSyncReadError>;

// Written as {"code": the fixed code}. Reading accepts any object without looking at its members
// (another "code" is ignored) and throws the JSON library's type error for anything else.
void to_json(nlohmann::ordered_json& json, const LocalSyncWriteError& error);
void from_json(const nlohmann::ordered_json& json, LocalSyncWriteError& error);
void to_json(nlohmann::ordered_json& json, const LocalSyncReadError& error);
void from_json(const nlohmann::ordered_json& json, LocalSyncReadError& error);

}  // namespace quorla::local_db
