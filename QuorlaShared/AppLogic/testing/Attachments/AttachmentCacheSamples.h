// Well-formed scopes, identifiers, hashes and metadata for the attachment cache's tests.
#pragma once

#include <cstdint>
#include <string>

#include "AppLogic/Attachments/AttachmentCacheIndexEntry.h"
#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/Attachments/AttachmentCacheMetadata.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::app_logic::testing {

// 64 times each of two lower-case hex digits.
inline AttachmentCacheScope sampleScope(char account = 'a', char workspace = 'b') {
    return {std::string(64, account), std::string(64, workspace)};
}

// 21 times `fill` and a final "A": a valid attachment identifier for any letter or digit.
inline domain::AttachmentId sampleAttachmentId(char fill) {
    return domain::AttachmentId{std::string(21, fill) + "A"};
}

inline domain::AttachmentContentHash sampleContentHash(char digit) {
    return domain::AttachmentContentHash{"sha256:" + std::string(64, digit)};
}

inline AttachmentCacheMetadata sampleMetadata(
    char fill, std::int64_t byteSize, char hashDigit = '0',
    domain::AttachmentMimeType type = domain::AttachmentMimeType::jpeg) {
    return {sampleAttachmentId(fill), byteSize, sampleContentHash(hashDigit), type};
}

inline AttachmentCacheIndexEntry sampleEntry(const AttachmentCacheScope& scope,
                                             const AttachmentCacheMetadata& metadata,
                                             std::int64_t lastAccessedAtMilliseconds = 0) {
    return AttachmentCacheIndexEntry::of(scope, metadata,
                                         *AttachmentCacheLogic::finalFileLeaf(metadata),
                                         lastAccessedAtMilliseconds);
}

}  // namespace quorla::app_logic::testing
