// What the attachment cache knows of one attachment file, taken from the task's record.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_logic {

// Checks nothing; AttachmentCacheLogic::finalFileLeaf tells whether it names a file. Coded with
// one key per field, the type as its MIME string.
struct AttachmentCacheMetadata {
    domain::AttachmentId attachmentId;
    std::int64_t byteSize = 0;
    domain::AttachmentContentHash contentHash;
    domain::AttachmentMimeType mimeType = domain::AttachmentMimeType::jpeg;

    bool operator==(const AttachmentCacheMetadata&) const = default;
};

void to_json(nlohmann::json& json, const AttachmentCacheMetadata& metadata);
void from_json(const nlohmann::json& json, AttachmentCacheMetadata& metadata);

}  // namespace quorla::app_logic
