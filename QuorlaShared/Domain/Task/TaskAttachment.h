// The record of one file attached to a task, and the string values it is made of.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/Instant.h"

namespace quorla::domain {

// The attachment's identifier. Not an entity identifier: it has no Identifiers validator, and
// its form is checked only by AttachmentLogic. Byte-exact equality; coded as a bare string.
struct AttachmentId {
    std::string value;

    bool operator==(const AttachmentId&) const = default;
};

// "sha256:" and the hex digest of the file's bytes, as AttachmentLogic checks it. Byte-exact
// equality; coded as a bare string.
struct AttachmentContentHash {
    std::string value;

    bool operator==(const AttachmentContentHash&) const = default;
};

// Where the file's bytes are stored, always derived from the identifier by AttachmentLogic.
// Byte-exact equality; coded as a bare string.
struct TaskAttachmentObjectKey {
    std::string value;

    bool operator==(const TaskAttachmentObjectKey&) const = default;
};

// One attachment of a task. The plain constructor checks nothing; AttachmentLogic builds every
// record a task holds. Equality: the size numerically, the instant by both fields, the three
// wrappers by bytes, and `fileName` and `mimeType` under canonical equivalence. No hashing.
struct TaskAttachment {
    double byteSize = 0;
    AttachmentContentHash contentHash;
    Instant createdAt;
    std::string fileName;
    AttachmentId id;
    std::string mimeType;
    TaskAttachmentObjectKey objectKey;

    bool operator==(const TaskAttachment& other) const;
};

void to_json(nlohmann::json& json, const AttachmentId& id);
void from_json(const nlohmann::json& json, AttachmentId& id);
void to_json(nlohmann::json& json, const AttachmentContentHash& hash);
void from_json(const nlohmann::json& json, AttachmentContentHash& hash);
void to_json(nlohmann::json& json, const TaskAttachmentObjectKey& key);
void from_json(const nlohmann::json& json, TaskAttachmentObjectKey& key);

// Keyed form {"byteSize", "contentHash", "createdAt", "fileName", "id", "mimeType", "objectKey"},
// "createdAt" as the instant object. Reading needs all seven keys and validates nothing (an empty
// "id" reads as an empty identifier).
void to_json(nlohmann::json& json, const TaskAttachment& attachment);
void from_json(const nlohmann::json& json, TaskAttachment& attachment);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::AttachmentId> {
    std::size_t operator()(const quorla::domain::AttachmentId& id) const noexcept {
        return std::hash<std::string>{}(id.value);
    }
};

template <>
struct std::hash<quorla::domain::AttachmentContentHash> {
    std::size_t operator()(const quorla::domain::AttachmentContentHash& hash) const noexcept {
        return std::hash<std::string>{}(hash.value);
    }
};

template <>
struct std::hash<quorla::domain::TaskAttachmentObjectKey> {
    std::size_t operator()(const quorla::domain::TaskAttachmentObjectKey& key) const noexcept {
        return std::hash<std::string>{}(key.value);
    }
};
