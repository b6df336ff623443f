/*
 * Codes one collection's progress as a JSON object and back; what the writer leaves out or writes
 * as null is what the reader fills with its default.
 */
#include "LocalDBModel/SyncStore/Ledgers/LocalSyncCursorRecords.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const LocalSyncCollectionProgress& progress) {
    json = nlohmann::ordered_json::object();
    json["cursor"] = progress.cursor ? nlohmann::ordered_json(*progress.cursor)
                                     : nlohmann::ordered_json(nullptr);
    json["initialSyncCompleted"] = progress.initialSyncCompleted;
    if (progress.rereadPending) {
        json["rereadPending"] = true;
    }
}

void from_json(const nlohmann::ordered_json& json, LocalSyncCollectionProgress& progress) {
    // The new value is complete before it is assigned, so a throw, such as for a missing
    // "initialSyncCompleted", leaves the caller's progress as it was.
    progress = LocalSyncCollectionProgress{
        .cursor = domain::optionalMember<sync::SyncCursor>(json, "cursor"),
        .initialSyncCompleted = json.at("initialSyncCompleted").get<bool>(),
        .rereadPending = domain::optionalMember<bool>(json, "rereadPending").value_or(false)};
}

}  // namespace quorla::local_db
