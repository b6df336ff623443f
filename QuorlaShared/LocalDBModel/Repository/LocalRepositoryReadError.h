// The failure of a local read.
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::local_db {

// Why a local read gave no value; the raw value of each case is its code. May be thrown.
enum class LocalRepositoryReadError { databaseUnavailable, queryFailed };

}  // namespace quorla::local_db

template <>
struct quorla::domain::RawValues<quorla::local_db::LocalRepositoryReadError> {
    using enum quorla::local_db::LocalRepositoryReadError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::local_db::LocalRepositoryReadError>>({
            {databaseUnavailable, "LOCAL_DATABASE_UNAVAILABLE"},
            {queryFailed, "LOCAL_QUERY_FAILED"},
        });
};

namespace quorla::local_db {

// "LOCAL_DATABASE_UNAVAILABLE" or "LOCAL_QUERY_FAILED".
[[nodiscard]] std::string_view code(LocalRepositoryReadError error);

// {"code": ...}. Reading requires a string "code" and fails on any other text with a
// data-corrupted error at "code" ending in "Unknown local read error".
void to_json(nlohmann::ordered_json& json, LocalRepositoryReadError error);
void from_json(const nlohmann::ordered_json& json, LocalRepositoryReadError& error);

}  // namespace quorla::local_db
