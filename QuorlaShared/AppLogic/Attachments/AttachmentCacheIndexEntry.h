// One line of the attachment cache's index, and the index itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::app_logic {

// A committed file of one scope. `lastAccessedAtMilliseconds` is the last commit or hit, 0 for an
// entry rebuilt from the files.
struct AttachmentCacheIndexEntry {
    std::string accountNamespace;
    std::string workspaceNamespace;
    domain::AttachmentId attachmentId;
    std::int64_t byteSize = 0;
    domain::AttachmentContentHash contentHash;
    domain::AttachmentMimeType mimeType = domain::AttachmentMimeType::jpeg;
    std::string fileLeaf;
    std::int64_t lastAccessedAtMilliseconds = 0;

    [[nodiscard]] static AttachmentCacheIndexEntry of(const AttachmentCacheScope& scope,
                                                      const AttachmentCacheMetadata& metadata,
                                                      std::string fileLeaf,
                                                      std::int64_t lastAccessedAtMilliseconds);

    [[nodiscard]] AttachmentCacheScope scope() const;
    [[nodiscard]] AttachmentCacheMetadata metadata() const;
    // Scope key + "." + attachment identifier; an index holds one entry per cache key.
    [[nodiscard]] std::string cacheKey() const;
    // The scope directory + "/" + fileLeaf.
    [[nodiscard]] std::string fileKey() const;

    bool operator==(const AttachmentCacheIndexEntry&) const = default;
};

// Version 1 is the only one. Its plain coding is strict: one malformed entry fails the whole
// value; the index file is read leniently by AttachmentCacheLogic::parseIndex.
struct AttachmentCacheIndex {
    std::vector<AttachmentCacheIndexEntry> entries;
    std::int64_t version = 1;

    bool operator==(const AttachmentCacheIndex&) const = default;
};

// One key per field; the type as its MIME string.
void to_json(nlohmann::json& json, const AttachmentCacheIndexEntry& entry);
void from_json(const nlohmann::json& json, AttachmentCacheIndexEntry& entry);
void to_json(nlohmann::json& json, const AttachmentCacheIndex& index);
void from_json(const nlohmann::json& json, AttachmentCacheIndex& index);

}  // namespace quorla::app_logic
