/*
 * Turns the outbox failures into stable codes and JSON objects. Each writer puts "code" first and
 * then whatever the case carries, and LocalOutboxError passes through what its wrapped error
 * gives. Only the corrupt-row error can also be read back.
 */
#include "LocalDBModel/Repository/LocalOutboxError.h"

#include <string>
#include <type_traits>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "LocalDBModel/Repository/RepositoryErrorCodes.h"
#include "SyncContract/SyncErrorCodes.h"

namespace quorla::local_db {

std::string_view LocalOutboxCorruptError::code() const {
    return kLocalOutboxCorrupt;
}

std::string_view LocalOutboxBatchError::code() const {
    return std::holds_alternative<InvalidPushRequestByteLength>(value)
               ? sync::kInvalidPushRequestByteLength
               : sync::kMutationExceedsPushRequestLimit;
}

std::string_view LocalOutboxError::code() const {
    return std::visit(
        []<class Case>(const Case& inner) -> std::string_view {
            // A read error is an enum without members, so its code comes from the free function,
            // qualified because plain `code` would find this member first. Other new cases land in
            // the last branch and must have a `code()` to compile.
            if constexpr (std::is_same_v<Case, Read>) {
                return local_db::code(inner);
            } else if constexpr (std::is_same_v<Case, SettlementMismatch>) {
                return kLocalOutboxSettlementMismatch;
            } else {
                return inner.code();
            }
        },
        value);
}

void to_json(nlohmann::ordered_json& json, const LocalOutboxCorruptError& error) {
    json = nlohmann::ordered_json::object();
    json["code"] = error.code();
    json["sequence"] =
        error.sequence ? nlohmann::ordered_json(*error.sequence) : nlohmann::ordered_json(nullptr);
}

void from_json(const nlohmann::ordered_json& json, LocalOutboxCorruptError& error) {
    const nlohmann::ordered_json& code = json.at("code");
    // Checked before "sequence", so an object of another error fails on its code and `error` stays
    // as it was.
    if (code.get<std::string>() != kLocalOutboxCorrupt) {
        domain::throwDataCorrupted(nlohmann::json(code), "Unknown local outbox error");
    }
    const auto sequence = json.find("sequence");
    error.sequence = sequence == json.end() || sequence->is_null()
                         ? std::nullopt
                         : std::optional(domain::requireInt64(json, "sequence"));
}

void to_json(nlohmann::ordered_json& json, const LocalOutboxBatchError& error) {
    json = nlohmann::ordered_json{{"code", error.code()}};
    // Keys keep insertion order, so the payload follows "code". The branches must be `if
    // constexpr`, as neither case has the other's fields.
    std::visit(
        [&json]<class Case>(const Case& payload) {
            if constexpr (std::is_same_v<Case, InvalidPushRequestByteLength>) {
                json["value"] = payload.value;
            } else {
                json["localOperationId"] = payload.localOperationId;
                json["maximumBytes"] = payload.maximumBytes;
            }
        },
        error.value);
}

void to_json(nlohmann::ordered_json& json, const LocalOutboxError& error) {
    std::visit(
        [&json]<class Case>(const Case& inner) {
            if constexpr (std::is_same_v<Case, SettlementMismatch>) {
                json = nlohmann::ordered_json{{"code", kLocalOutboxSettlementMismatch}};
            } else {
                // Converts through the wrapped error's own to_json. A read and a write error for
                // an unavailable database both give {"code": "LOCAL_DATABASE_UNAVAILABLE"}, so the
                // JSON does not tell them apart.
                json = inner;
            }
        },
        error.value);
}

}  // namespace quorla::local_db
