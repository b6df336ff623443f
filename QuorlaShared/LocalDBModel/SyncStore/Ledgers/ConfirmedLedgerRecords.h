// The ledgers of placements and deletions that the server already confirmed to this device, keyed
// by document path, and the placement a stored raw document carries.
#pragma once

#include <cstdint>
#include <optional>

#include "Domain/Text/CanonicalText.h"
#include "LocalDBModel/SyncStore/LocalSyncEnums.h"
#include "SyncContract/Placement/Placement.h"

namespace quorla::local_db {

// One row of `confirmed_deletions`. `entityKind` is `list` or `task`; a second confirmation of the
// same path keeps the larger `mutationSequence`.
struct LocalConfirmedDeletionRecord {
    domain::CanonicalText documentPath;
    LocalSyncEntityKind entityKind = LocalSyncEntityKind::task;
    domain::CanonicalText workspaceId;
    std::int64_t mutationSequence = 0;

    bool operator==(const LocalConfirmedDeletionRecord&) const = default;
};

// The placement a stored task or list document carries (`listId` absent for a list). Computed,
// never stored as such. The views take the texts as identifiers and keys without validation.
struct LocalRawPlacementRecord {
    domain::CanonicalText documentPath;
    LocalSyncEntityKind entityKind = LocalSyncEntityKind::task;
    domain::CanonicalText workspaceId;
    std::optional<domain::CanonicalText> listId;
    domain::CanonicalText orderKey;
    std::int64_t placementRevision = 0;

    // None when there is no list.
    [[nodiscard]] std::optional<sync::TaskPlacement> taskPlacement() const;
    [[nodiscard]] sync::ListPlacement listPlacement() const;

    bool operator==(const LocalRawPlacementRecord&) const = default;
};

// One row of `confirmed_placements`: the newest placement the server confirmed for one of this
// device's mutations, with the outbox sequence of the newest such mutation.
struct LocalConfirmedPlacementRecord {
    domain::CanonicalText documentPath;
    LocalSyncEntityKind entityKind = LocalSyncEntityKind::task;
    domain::CanonicalText workspaceId;
    std::optional<domain::CanonicalText> listId;
    domain::CanonicalText orderKey;
    std::int64_t placementRevision = 0;
    std::int64_t mutationSequence = 0;

    // The record without its sequence.
    [[nodiscard]] LocalRawPlacementRecord placement() const;
    // None when there is no list.
    [[nodiscard]] std::optional<sync::ConfirmedTaskPlacement> taskPlacement() const;
    [[nodiscard]] sync::ConfirmedListPlacement listPlacement() const;

    bool operator==(const LocalConfirmedPlacementRecord&) const = default;
};

}  // namespace quorla::local_db
