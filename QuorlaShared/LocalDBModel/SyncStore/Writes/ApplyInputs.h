// What the initial account sync hands the sync store: one page of a workspace collection, the
// user document, a workspace document; and the small results that travel back.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"
#include "LocalDBModel/SyncStore/LocalSnapshot.h"
#include "LocalDBModel/SyncStore/LocalSyncRawDocuments.h"
#include "SyncContract/Cursor/SyncCursor.h"
#include "SyncContract/Eviction/AttachmentCacheEvictionLedger.h"

namespace quorla::local_db {

// A list document of a page, in its two forms. `placement` is what
// `ConfirmedPlacementLogic::fromRaw` reads from `raw`, when whoever parsed the raw form already
// read it for an active conversion; the store decodes the raw form itself when it is absent. It is
// derived from `raw`, so equality leaves it out.
struct LocalListDocumentInput {
    LocalDeletableSnapshot<domain::List> conversion;
    LocalSyncRawDocumentInput raw;
    std::optional<LocalRawPlacementRecord> placement = std::nullopt;

    bool operator==(const LocalListDocumentInput& other) const {
        return conversion == other.conversion && raw == other.raw;
    }
};

// A task document of a page, in its two forms. `placement` is what
// `ConfirmedPlacementLogic::fromRaw` reads from `raw`, when whoever parsed the raw form already
// read it for an active conversion; the store decodes the raw form itself when it is absent. It is
// derived from `raw`, so equality leaves it out.
struct LocalTaskDocumentInput {
    LocalDeletableSnapshot<domain::Task> conversion;
    LocalSyncRawDocumentInput raw;
    std::optional<LocalRawPlacementRecord> placement = std::nullopt;

    bool operator==(const LocalTaskDocumentInput& other) const {
        return conversion == other.conversion && raw == other.raw;
    }
};

// The comments document of one task, in its two forms.
struct LocalCommentsDocumentInput {
    LocalSnapshot<domain::TaskComments> conversion;
    LocalSyncRawDocumentInput raw;

    bool operator==(const LocalCommentsDocumentInput&) const = default;
};

// One document of a collection page.
struct LocalCollectionDocumentInput {
    std::variant<LocalListDocumentInput, LocalTaskDocumentInput, LocalCommentsDocumentInput> value;

    // `list`, `task` or `comments` after the case (not after the raw form's kind).
    [[nodiscard]] LocalSyncEntityKind entityKind() const;
    [[nodiscard]] const LocalSyncRawDocumentInput& raw() const;
    // The converted entity's workspace when the conversion is active; none when failed or deleted.
    [[nodiscard]] std::optional<domain::WorkspaceId> activeWorkspaceId() const;

    bool operator==(const LocalCollectionDocumentInput&) const = default;
};

// One page of one collection of one workspace. `cursor` is the position of the page's last
// document (none for a page without documents); `completesReread` clears the collection's
// reread-pending mark once the page is stored.
struct ApplyLocalCollectionPageInput {
    sync::SyncCollection collection = sync::SyncCollection::lists;
    std::optional<sync::SyncCursor> cursor;
    std::vector<LocalCollectionDocumentInput> documents;
    bool initialSyncCompleted = false;
    domain::WorkspaceId workspaceId;
    bool completesReread = false;

    bool operator==(const ApplyLocalCollectionPageInput&) const = default;
};

// The user document: kind `user`, no workspace in the raw form.
struct ApplyLocalUserSnapshotInput {
    LocalSnapshot<domain::User> conversion;
    LocalSyncRawDocumentInput raw;

    bool operator==(const ApplyLocalUserSnapshotInput&) const = default;
};

// One workspace document. The ledger is absent only when the document failed to parse; the store
// counts an absent ledger as the empty one. `figures` are kept with an active workspace's row.
struct ApplyLocalWorkspaceSnapshotInput {
    std::optional<sync::AttachmentCacheEvictionLedger> attachmentCacheEvictionLedger;
    LocalSnapshot<domain::Workspace> conversion;
    LocalSyncRawDocumentInput raw;
    LocalWorkspaceFigures figures{};

    bool operator==(const ApplyLocalWorkspaceSnapshotInput&) const = default;
};

// The workspaces the stored access of the user listed and the new user document no longer lists;
// empty when the snapshot failed.
struct ApplyLocalUserSnapshotResult {
    std::vector<domain::WorkspaceId> removedWorkspaceIds;

    bool operator==(const ApplyLocalUserSnapshotResult&) const = default;
};

// The number of stored raw documents a projection rebuild visited, unreadable ones included.
struct LocalProjectionRebuildResult {
    std::int64_t processedDocumentCount = 0;

    bool operator==(const LocalProjectionRebuildResult&) const = default;
};

// The converter's answer for one stored raw document during a rebuild: one case per entity kind,
// in the kinds' order, with the placement the converter read from an active list or task (as a
// document input carries it). No equality.
struct LocalProjectionRebuildConversion {
    std::variant<LocalSnapshot<domain::User>, LocalSnapshot<domain::Workspace>,
                 LocalDeletableSnapshot<domain::List>, LocalDeletableSnapshot<domain::Task>,
                 LocalSnapshot<domain::TaskComments>>
        value;
    std::optional<LocalRawPlacementRecord> placement = std::nullopt;
    // What an active workspace's document published beside it; none for the other kinds.
    std::optional<LocalWorkspaceFigures> workspaceFigures = std::nullopt;

    // The kind of the case: `user`, `workspace`, `list`, `task` or `comments`.
    [[nodiscard]] LocalSyncEntityKind entityKind() const;
};

// Keyed forms, in ordered JSON, none of them stored or sent; entities, raw forms, cursors, ledgers
// and identifiers inside use their own forms. A collection document writes "raw", "entityKind",
// "conversion" and reads the conversion as the snapshot of its kind; "USER" or "WORKSPACE" is a
// data-corrupted error at "entityKind" ending in "Invalid collection entity kind". A page writes
// "cursor" as null when absent (reading a missing one as absent too) and "completesReread" only
// when true (missing reads as false). A workspace snapshot writes its ledger only when present
// and its "figures" always (missing reads as none published).
// Every other key is required.
void to_json(nlohmann::ordered_json& json, const LocalCollectionDocumentInput& document);
void from_json(const nlohmann::ordered_json& json, LocalCollectionDocumentInput& document);
void to_json(nlohmann::ordered_json& json, const ApplyLocalCollectionPageInput& input);
void from_json(const nlohmann::ordered_json& json, ApplyLocalCollectionPageInput& input);
void to_json(nlohmann::ordered_json& json, const ApplyLocalUserSnapshotInput& input);
void from_json(const nlohmann::ordered_json& json, ApplyLocalUserSnapshotInput& input);
void to_json(nlohmann::ordered_json& json, const ApplyLocalWorkspaceSnapshotInput& input);
void from_json(const nlohmann::ordered_json& json, ApplyLocalWorkspaceSnapshotInput& input);
void to_json(nlohmann::ordered_json& json, const ApplyLocalUserSnapshotResult& result);
void from_json(const nlohmann::ordered_json& json, ApplyLocalUserSnapshotResult& result);
void to_json(nlohmann::ordered_json& json, const LocalProjectionRebuildResult& result);
void from_json(const nlohmann::ordered_json& json, LocalProjectionRebuildResult& result);

}  // namespace quorla::local_db
