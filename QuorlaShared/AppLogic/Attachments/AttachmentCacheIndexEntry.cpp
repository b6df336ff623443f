/*
 * Flattens a scope, the attachment's metadata and the file details into one index entry, and
 * rebuilds the scope and metadata from it on request. The cache key and file key are computed from
 * the fields at each call and are not written to the JSON, so they cannot disagree with the entry.
 */
#include "AppLogic/Attachments/AttachmentCacheIndexEntry.h"

#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

AttachmentCacheIndexEntry AttachmentCacheIndexEntry::of(const AttachmentCacheScope& scope,
                                                        const AttachmentCacheMetadata& metadata,
                                                        std::string fileLeaf,
                                                        std::int64_t lastAccessedAtMilliseconds) {
    // The values go by position. The two namespaces are both strings, so swapping them would still
    // compile but change both keys.
    return {scope.accountNamespace, scope.workspaceNamespace,  metadata.attachmentId,
            metadata.byteSize,      metadata.contentHash,      metadata.mimeType,
            std::move(fileLeaf),    lastAccessedAtMilliseconds};
}

AttachmentCacheScope AttachmentCacheIndexEntry::scope() const {
    return {accountNamespace, workspaceNamespace};
}

AttachmentCacheMetadata AttachmentCacheIndexEntry::metadata() const {
    return {attachmentId, byteSize, contentHash, mimeType};
}

// Namespaces "a" and "w" with attachment "x" give "a.w.x". The content hash and file leaf take no
// part, so entries differing only in those share a key.
std::string AttachmentCacheIndexEntry::cacheKey() const {
    return accountNamespace + "." + workspaceNamespace + "." + attachmentId.value;
}

// Unlike the cache key, this names the file itself: the leaf inside the scope's folder.
std::string AttachmentCacheIndexEntry::fileKey() const {
    return scope().directoryKey() + "/" + fileLeaf;
}

void to_json(nlohmann::json& json, const AttachmentCacheIndexEntry& entry) {
    json = {{"accountNamespace", entry.accountNamespace},
            {"workspaceNamespace", entry.workspaceNamespace},
            {"attachmentId", entry.attachmentId},
            {"byteSize", entry.byteSize},
            {"contentHash", entry.contentHash},
            {"mimeType", entry.mimeType},
            {"fileLeaf", entry.fileLeaf},
            {"lastAccessedAtMilliseconds", entry.lastAccessedAtMilliseconds}};
}

// Every key is required; a missing one throws and leaves `entry` as it was.
void from_json(const nlohmann::json& json, AttachmentCacheIndexEntry& entry) {
    entry = {json.at("accountNamespace").get<std::string>(),
             json.at("workspaceNamespace").get<std::string>(),
             json.at("attachmentId").get<domain::AttachmentId>(),
             json.at("byteSize").get<std::int64_t>(),
             json.at("contentHash").get<domain::AttachmentContentHash>(),
             json.at("mimeType").get<domain::AttachmentMimeType>(),
             json.at("fileLeaf").get<std::string>(),
             json.at("lastAccessedAtMilliseconds").get<std::int64_t>()};
}

void to_json(nlohmann::json& json, const AttachmentCacheIndex& index) {
    json = {{"entries", index.entries}, {"version", index.version}};
}

void from_json(const nlohmann::json& json, AttachmentCacheIndex& index) {
    // One unreadable entry makes the whole read throw, and `index` keeps its previous contents.
    // The version is only carried over here, not compared.
    index = {json.at("entries").get<std::vector<AttachmentCacheIndexEntry>>(),
             json.at("version").get<std::int64_t>()};
}

}  // namespace quorla::app_logic
