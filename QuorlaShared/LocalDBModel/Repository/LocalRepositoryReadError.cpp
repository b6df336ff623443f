/*
 * Maps read errors to and from their codes through the RawValues table in the header, so both
 * directions share one spelling.
 */
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

std::string_view code(LocalRepositoryReadError error) {
    return domain::toRawValue(error);
}

void to_json(nlohmann::ordered_json& json, LocalRepositoryReadError error) {
    json = nlohmann::ordered_json{{"code", code(error)}};
}

void from_json(const nlohmann::ordered_json& json, LocalRepositoryReadError& error) {
    const nlohmann::ordered_json& member = json.at("code");
    const auto read = domain::fromRawValue<LocalRepositoryReadError>(member.get<std::string>());
    // "LOCAL_TRANSACTION_FAILED", a write code, ends here, while "LOCAL_QUERY_FAILED" gives
    // `queryFailed`. `error` is assigned only after this check.
    if (!read) {
        domain::throwDataCorrupted(nlohmann::json(member), "Unknown local read error");
    }
    error = *read;
}

}  // namespace quorla::local_db
