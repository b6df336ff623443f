/*
 * Converts one attachment's cache metadata to and from a JSON object that uses the same four keys
 * both ways.
 */
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const AttachmentCacheMetadata& metadata) {
    json = {{"attachmentId", metadata.attachmentId},
            {"byteSize", metadata.byteSize},
            {"contentHash", metadata.contentHash},
            {"mimeType", metadata.mimeType}};
}

void from_json(const nlohmann::json& json, AttachmentCacheMetadata& metadata) {
    // Filled by position, in the struct's field order; a missing key throws before metadata is
    // assigned.
    metadata = {json.at("attachmentId").get<domain::AttachmentId>(),
                json.at("byteSize").get<std::int64_t>(),
                json.at("contentHash").get<domain::AttachmentContentHash>(),
                json.at("mimeType").get<domain::AttachmentMimeType>()};
}

}  // namespace quorla::app_logic
