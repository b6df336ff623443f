/*
 * Codes the two store failures as JSON objects that hold the fixed code alone. Reading checks only
 * the container's shape and then assigns a fresh value, since the types have no state to restore.
 */
#include "LocalDBModel/SyncStore/LocalSyncErrors.h"

#include <string>

#include "Domain/Core/Json.h"

namespace quorla::local_db {
namespace {

// Throws the library's type error 302 for null, arrays and scalars: the bare string
// "LOCAL_SYNC_QUERY_FAILED" is refused, while {} is read.
void requireKeyedContainer(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        throw nlohmann::ordered_json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const LocalSyncWriteError& error) {
    json = nlohmann::ordered_json{{"code", error.code()}};
}

void from_json(const nlohmann::ordered_json& json, LocalSyncWriteError& error) {
    requireKeyedContainer(json);
    error = LocalSyncWriteError{};
}

void to_json(nlohmann::ordered_json& json, const LocalSyncReadError& error) {
    json = nlohmann::ordered_json{{"code", error.code()}};
}

void from_json(const nlohmann::ordered_json& json, LocalSyncReadError& error) {
    requireKeyedContainer(json);
    error = LocalSyncReadError{};
}

}  // namespace quorla::local_db
