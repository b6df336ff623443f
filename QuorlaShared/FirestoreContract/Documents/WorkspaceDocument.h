// The workspace document, workspaces/{workspace}: kind, name, members, stored bytes, the optional
// resolved limits and AI extraction usage, and the optional attachment-cache eviction ledger. Its
// reader and its writer.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspaceAIExtractionUsage.h"
#include "Domain/Workspace/WorkspaceLimits.h"
#include "FirestoreContract/Documents/AttachmentCacheEvictionLedgerDocument.h"
#include "FirestoreContract/FirestoreDocumentParseError.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

// A workspace with the bytes of attachments it stores, as the server counts them, the limits the
// server resolved for it and what it used of its monthly AI extractions (none: nothing counted).
struct WorkspaceSnapshot {
    domain::Workspace workspace;
    std::int64_t attachmentBytesUsed = 0;
    domain::WorkspaceLimits limits{};
    std::optional<domain::WorkspaceAIExtractionUsage> aiExtractionUsage{};

    bool operator==(const WorkspaceSnapshot&) const = default;
};

struct ParsedWorkspaceDocument {
    FirestoreTimestampValue createdAt;
    WorkspaceSnapshot entity;
    FirestoreTimestampValue updatedAt;
    std::optional<ParsedAttachmentCacheEvictionLedger> attachmentCacheEvictionLedger;

    bool operator==(const ParsedWorkspaceDocument&) const = default;
};

// Reads a workspace; errors have kind `workspace` and the first failure decides: the ledger
// (before anything else, parseAttachmentCacheEvictionLedgerDocument), the id ("$documentId"),
// "kind" ("PERSONAL" and "SHARED" exactly; any other text is unknown, kept as `rawKind`),
// "compressAttachmentImages", "name", "members" (a map; each entry, in enumeration order, through
// parseMembershipDocument under its key, failing with "members." + key; then the stored workspace
// rules, failing with "members"), "attachmentBytesUsed" (whole, 0 to 2^53-1), "createdAt",
// "updatedAt". Every key but the ledger, "limits" (readWorkspaceLimitsField) and
// "aiExtractionUsage" (readWorkspaceAIExtractionUsageField), neither of which ever fails, must be
// present; "legacyMigration" and other keys are ignored. The value form takes a map,
// or a timestamp as its map view, else fails with "$".
[[nodiscard]] std::expected<ParsedWorkspaceDocument, FirestoreDocumentParseError>
parseWorkspaceDocument(std::string_view documentId, const FirestoreMap& body);
[[nodiscard]] std::expected<ParsedWorkspaceDocument, FirestoreDocumentParseError>
parseWorkspaceDocument(std::string_view documentId, const FirestoreValue& body);

// "createdAt", "compressAttachmentImages", "name", "kind" (an unknown kind as its `rawKind`, else
// "UNKNOWN"), "members" (each membership under its user id; a repeated user keeps its first place
// and its last value), "updatedAt", "attachmentBytesUsed", then "limits" unless there are none
// and "aiExtractionUsage" unless there is none.
// Written unchecked, without the ledger; fails with the membership writer's error.
[[nodiscard]] std::expected<FirestoreMap, FirestoreTimestampError> serializeWorkspaceDocument(
    const WorkspaceSnapshot& snapshot, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt);

}  // namespace quorla::firestore
