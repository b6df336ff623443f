// The attachment-cache eviction ledger as a workspace document carries it under
// "attachmentCacheEvictionLedger": the newest evictions with consecutive generations.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "Domain/Task/TaskAttachment.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// The workspace document's key of the ledger, which is also the field of every ledger fault.
inline constexpr char kAttachmentCacheEvictionLedgerKey[] = "attachmentCacheEvictionLedger";

// As many events as the sync contract's ledger keeps. Neither reader nor writer compares with it:
// a field of more events is read and written like any other.
inline constexpr std::int64_t ATTACHMENT_CACHE_EVICTION_LEDGER_DOCUMENT_LIMIT = 100;

struct AttachmentCacheEvictionEventDocument {
    domain::AttachmentId attachmentId;
    std::int64_t generation = 0;

    bool operator==(const AttachmentCacheEvictionEventDocument&) const = default;
};

// `events` hold the generations compactedThroughGeneration + 1 up to `generation`, oldest first.
struct ParsedAttachmentCacheEvictionLedger {
    std::int64_t compactedThroughGeneration = 0;
    std::vector<AttachmentCacheEvictionEventDocument> events;
    std::int64_t generation = 0;

    bool operator==(const ParsedAttachmentCacheEvictionLedger&) const = default;
};

// Reads the ledger field of workspace `documentId` (null when the key is absent, which gives
// none). Anything present must be a map (a timestamp counts as its map view) with "version" 1
// (or 1.0), whole "compactedThroughGeneration" >= 0 and "generation" >= it, and "events" holding
// exactly their difference of maps, each with an "attachmentId" that makes an attachment identity
// and occurs once, and "generation" compactedThroughGeneration + i + 1. Every fault, `null`
// included, fails with kind `workspace` and field "attachmentCacheEvictionLedger".
[[nodiscard]] std::expected<std::optional<ParsedAttachmentCacheEvictionLedger>,
                            FirestoreDocumentParseError>
parseAttachmentCacheEvictionLedgerDocument(std::string_view documentId,
                                           const FirestoreValue* value);

// "compactedThroughGeneration", "events" (each "attachmentId", "generation"), "generation",
// "version" 1; written as it is, without checking the ledger rules.
[[nodiscard]] FirestoreMap serializeAttachmentCacheEvictionLedger(
    const ParsedAttachmentCacheEvictionLedger& ledger);

}  // namespace quorla::firestore
