/*
 * Carries placements between encoded Firestore payloads and ledger records, and picks between two
 * confirmed ones. Reading decodes the payload and checks each placement field, while writing
 * decodes it, overwrites the fields and encodes it again. The functions keep no state and leave
 * their inputs unchanged, so the caller has to store the results. The write path does not check
 * the values of the placement it is given.
 */
#include "LocalDBModel/SyncStore/Ledgers/ConfirmedPlacementLogic.h"

#include <algorithm>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/FirestoreFieldReaders.h"
#include "FirestoreContract/ParsedFirestoreSyncDocument.h"

namespace quorla::local_db::ConfirmedPlacementLogic {
namespace {

// Gives none for the kinds that carry no placement. There is no default label, so a compiler with
// switch warnings can point out a kind without a case; the last return covers a value that matches
// none.
std::optional<firestore::FirestoreEntityKind> placedEntityKind(LocalSyncEntityKind kind) {
    switch (kind) {
        case LocalSyncEntityKind::list:
            return firestore::FirestoreEntityKind::list;
        case LocalSyncEntityKind::task:
            return firestore::FirestoreEntityKind::task;
        case LocalSyncEntityKind::user:
        case LocalSyncEntityKind::workspace:
        case LocalSyncEntityKind::comments:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::expected<std::optional<LocalRawPlacementRecord>, ConfirmedPlacementError> fromRaw(
    const LocalRawDocumentRecord& raw) {
    // A deleted record with an undecodable payload therefore gives none, not an error. This test
    // also allows the workspace id to be dereferenced at the end.
    if (raw.recordState == LocalSyncRecordState::deleted || !raw.workspaceId) {
        return std::nullopt;
    }
    auto body = firestore::decodeFirestoreRawDocument(raw.taggedPayload.value);
    if (!body) {
        return std::unexpected(ConfirmedPlacementError(body.error()));
    }
    // Tested after decoding, so a damaged payload is an error even for a kind without placement.
    const auto entity = placedEntityKind(raw.entityKind);
    if (!entity) {
        return std::nullopt;
    }
    const std::string& documentId = raw.documentId.value;
    // Dereferences `entity`, so it may be called only after the check above.
    const auto fail = [&](const char* field) {
        return std::unexpected(ConfirmedPlacementError(
            firestore::FirestoreDocumentParseError(documentId, *entity, field)));
    };
    const auto* recordState = body->find("recordState");
    // A missing field and one that is not text both end as a null pointer, and both fail like a
    // wrong state.
    const auto* stateText = recordState == nullptr ? nullptr : recordState->getIf<std::string>();
    if (stateText == nullptr || *stateText != firestore::kFirestoreRecordStateActive) {
        return fail("recordState");
    }
    const auto revision = firestore::readPlacementRevision(*body, *entity, documentId);
    if (!revision) {
        return std::unexpected(ConfirmedPlacementError(revision.error()));
    }
    const auto orderKey =
        firestore::readStringField(body->find("orderKey"), "orderKey", *entity, documentId);
    if (!orderKey) {
        return std::unexpected(ConfirmedPlacementError(orderKey.error()));
    }
    // Stays empty for a list even if its payload holds a "listId", because the field is read for
    // tasks only.
    std::optional<domain::CanonicalText> listId;
    if (raw.entityKind == LocalSyncEntityKind::task) {
        const auto readListId = firestore::readIdentifierField<domain::ListId>(
            body->find("listId"), "listId", *entity, documentId,
            &domain::Identifiers::createListId);
        if (!readListId) {
            return std::unexpected(ConfirmedPlacementError(readListId.error()));
        }
        listId = domain::CanonicalText{readListId->value};
    }
    return LocalRawPlacementRecord{.documentPath = raw.documentPath,
                                   .entityKind = raw.entityKind,
                                   .workspaceId = *raw.workspaceId,
                                   .listId = std::move(listId),
                                   .orderKey = domain::CanonicalText{*orderKey},
                                   .placementRevision = *revision};
}

LocalConfirmedPlacementRecord latest(const LocalConfirmedPlacementRecord& candidate,
                                     const std::optional<LocalConfirmedPlacementRecord>& stored) {
    if (!stored) {
        return candidate;
    }
    // Placement and sequence are chosen separately. With revision 7 and sequence 3 stored, a
    // candidate of revision 5 and sequence 9 gives the stored placement with sequence 9.
    LocalConfirmedPlacementRecord result =
        stored->placementRevision >= candidate.placementRevision ? *stored : candidate;
    result.mutationSequence = std::max(stored->mutationSequence, candidate.mutationSequence);
    return result;
}

std::expected<LocalRawDocumentRecord, firestore::FirestoreRawDocumentError> replacingRawPlacement(
    const LocalRawDocumentRecord& raw, const LocalRawPlacementRecord& placement) {
    auto body = firestore::decodeFirestoreRawDocument(raw.taggedPayload.value);
    if (!body) {
        return std::unexpected(body.error());
    }
    // Setting keys on the decoded body keeps the payload's other fields, which a body built from
    // the placement alone would lose.
    body->set("orderKey", firestore::FirestoreValue{placement.orderKey.value});
    body->set("placementRevision", firestore::FirestoreValue{placement.placementRevision});
    if (placement.listId) {
        body->set("listId", firestore::FirestoreValue{placement.listId->value});
    }
    auto payload = firestore::encodeFirestoreRawDocument(*body);
    if (!payload) {
        return std::unexpected(payload.error());
    }
    LocalRawDocumentRecord result = raw;
    result.taggedPayload = domain::CanonicalText{std::move(*payload)};
    return result;
}

}  // namespace quorla::local_db::ConfirmedPlacementLogic
