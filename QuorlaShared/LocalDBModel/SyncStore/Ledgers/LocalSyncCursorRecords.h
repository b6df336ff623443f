// How far the download of each collection of each workspace has come: the cursor a page write
// proposes, the position stored for it, and what a reader learns about a collection.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Text/CanonicalText.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::local_db {

// The cursor a page write proposes for one row of `sync_cursors` (one per workspace and
// collection). The three position fields are absent when the page carried no cursor.
struct LocalSyncCursorRecord {
    sync::SyncCollection collection = sync::SyncCollection::lists;
    std::optional<domain::CanonicalText> documentId;
    bool initialSyncCompleted = false;
    std::optional<std::int64_t> updatedAtNanoseconds;
    std::optional<std::int64_t> updatedAtSeconds;
    domain::CanonicalText workspaceId;

    bool operator==(const LocalSyncCursorRecord&) const = default;
};

// The position stored for one workspace collection. It counts as present only when the document
// id and both update-time parts are present.
struct StoredCursorPosition {
    std::optional<domain::CanonicalText> documentId;
    bool initialSyncCompleted = false;
    std::optional<std::int64_t> updatedAtNanoseconds;
    std::optional<std::int64_t> updatedAtSeconds;

    bool operator==(const StoredCursorPosition&) const = default;
};

// What a reader learns about one workspace collection: where paging resumes (none without a
// complete stored position) and its two flags.
struct LocalSyncCollectionProgress {
    std::optional<sync::SyncCursor> cursor;
    bool initialSyncCompleted = false;
    bool rereadPending = false;

    bool operator==(const LocalSyncCollectionProgress&) const = default;
};

// "cursor" always (null when none), "initialSyncCompleted" always, "rereadPending" only when true.
// Reading takes a missing or null "cursor" as none and a missing "rereadPending" as false;
// "initialSyncCompleted" is required.
void to_json(nlohmann::ordered_json& json, const LocalSyncCollectionProgress& progress);
void from_json(const nlohmann::ordered_json& json, LocalSyncCollectionProgress& progress);

}  // namespace quorla::local_db
