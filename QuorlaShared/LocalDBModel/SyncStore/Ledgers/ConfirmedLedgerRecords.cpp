/*
 * Converts ledger rows and raw placements into the sync contract's placement types by copying
 * fields and rewrapping each text as an identifier or key. The entity kind is not consulted, so
 * the caller has to pick the view that fits the record.
 */
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedLedgerRecords.h"

namespace quorla::local_db {

std::optional<sync::TaskPlacement> LocalRawPlacementRecord::taskPlacement() const {
    // Only presence is tested: a list id that is present but empty still gives a placement.
    if (!listId) {
        return std::nullopt;
    }
    return sync::TaskPlacement{.listId = domain::ListId{listId->value},
                               .orderKey = domain::OrderKey{orderKey.value},
                               .placementRevision = placementRevision};
}

// Also answers for a task's record, whose list id is then left out.
sync::ListPlacement LocalRawPlacementRecord::listPlacement() const {
    return sync::ListPlacement{.orderKey = domain::OrderKey{orderKey.value},
                               .placementRevision = placementRevision};
}

// The result has the form that ConfirmedPlacementLogic::replacingRawPlacement takes for writing a
// placement into a stored document.
LocalRawPlacementRecord LocalConfirmedPlacementRecord::placement() const {
    return LocalRawPlacementRecord{.documentPath = documentPath,
                                   .entityKind = entityKind,
                                   .workspaceId = workspaceId,
                                   .listId = listId,
                                   .orderKey = orderKey,
                                   .placementRevision = placementRevision};
}

// Follows the same rule as the raw record's view, but carries the mutation sequence along.
std::optional<sync::ConfirmedTaskPlacement> LocalConfirmedPlacementRecord::taskPlacement() const {
    if (!listId) {
        return std::nullopt;
    }
    return sync::ConfirmedTaskPlacement{.listId = domain::ListId{listId->value},
                                        .orderKey = domain::OrderKey{orderKey.value},
                                        .placementRevision = placementRevision,
                                        .mutationSequence = mutationSequence};
}

sync::ConfirmedListPlacement LocalConfirmedPlacementRecord::listPlacement() const {
    return sync::ConfirmedListPlacement{.orderKey = domain::OrderKey{orderKey.value},
                                        .placementRevision = placementRevision,
                                        .mutationSequence = mutationSequence};
}

}  // namespace quorla::local_db
