#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::json& json, const LocalSyncTimestamp& timestamp) {
    json = nlohmann::json{{"nanoseconds", timestamp.nanoseconds}, {"seconds", timestamp.seconds}};
}

void from_json(const nlohmann::json& json, LocalSyncTimestamp& timestamp) {
    timestamp = LocalSyncTimestamp{.nanoseconds = domain::requireInt64(json, "nanoseconds"),
                                   .seconds = domain::requireInt64(json, "seconds")};
}

const domain::CanonicalText& LocalRawDocumentReadResult::documentPath() const {
    return std::visit(
        [](const auto& record) -> const domain::CanonicalText& { return record.documentPath; },
        value);
}

}  // namespace quorla::local_db
