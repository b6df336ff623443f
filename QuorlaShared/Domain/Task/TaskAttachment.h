// The record of one file attached to a task, and the string values it is made of.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"
#include "Domain/Text/TaggedText.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// The attachment's identifier. Not an entity identifier: it has no Identifiers validator, and
// its form is checked only by AttachmentLogic. Byte-exact equality; coded as a bare string.
using AttachmentId = TaggedText<struct AttachmentIdTag>;

// "sha256:" and the hex digest of the file's bytes, as AttachmentLogic checks it. Byte-exact
// equality; coded as a bare string.
using AttachmentContentHash = TaggedText<struct AttachmentContentHashTag>;

// Where the file's bytes are stored, always derived from the identifier by AttachmentLogic.
// Byte-exact equality; coded as a bare string.
using TaskAttachmentObjectKey = TaggedText<struct TaskAttachmentObjectKeyTag>;

// One attachment of a task. The plain constructor checks nothing; AttachmentLogic builds every
// record a task holds. Equality: the size numerically, the instant by both fields, the three
// wrappers by bytes, and `fileName` and `mimeType` under canonical equivalence. No hashing.
struct TaskAttachment {
    double byteSize = 0;
    AttachmentContentHash contentHash;
    Instant createdAt;
    CanonicalText fileName;
    AttachmentId id;
    CanonicalText mimeType;
    TaskAttachmentObjectKey objectKey;

    bool operator==(const TaskAttachment&) const = default;
};

// Keyed form {"byteSize", "contentHash", "createdAt", "fileName", "id", "mimeType", "objectKey"},
// in that order in ordered JSON, "createdAt" as the instant object. Reading needs all seven keys
// and validates nothing (an empty "id" reads as an empty identifier).
void to_json(nlohmann::json& json, const TaskAttachment& attachment);
void to_json(nlohmann::ordered_json& json, const TaskAttachment& attachment);
void from_json(const nlohmann::json& json, TaskAttachment& attachment);

}  // namespace quorla::domain
