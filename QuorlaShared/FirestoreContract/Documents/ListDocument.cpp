/*
 * Turns list records into domain values and back. The value overloads reduce a body to a map
 * through readDocumentMapView and call the map overloads; the sync reader looks at the record
 * state first and hands bodies that are not tombstones to parseListDocument. Failures come back in
 * std::expected, and a reader stops at its first one, so no partly filled list gets out. Readers
 * and writers share the record state constants, which keeps the written form and the accepted form
 * in step.
 */
#include "FirestoreContract/Documents/ListDocument.h"

#include <string>
#include <utility>

#include "Domain/List/ListLogic.h"
#include "FirestoreContract/Documents/DocumentReading.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {

using ParsedList = ParsedPlacedFirestoreEntity<domain::List>;
using ParsedListSync = ParsedFirestoreSyncDocument<domain::List>;

std::expected<ParsedList, FirestoreDocumentParseError> parseListDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId, const FirestoreMap& body) {
    // Carries the kind and identifier for errors raised here through reject; errors from the field
    // readers are passed on unchanged, with the path given to them.
    const DocumentUnderRead document{FirestoreEntityKind::list, documentId};
    // The order of the checks shows in the result: an empty identifier on a body that also lacks
    // "name" is reported as "$documentId", so moving a check changes the path callers receive.
    auto listId = domain::Identifiers::createListId(std::string(documentId));
    if (!listId) {
        return document.reject("$documentId");
    }
    // Needed although parseListSyncDocument has already sorted out tombstones: callers can come
    // here directly, and a deleted record must not pass as a live list.
    if (!hasRecordState(body, kFirestoreRecordStateActive)) {
        return document.reject("recordState");
    }
    auto name = readStringField(body.find("name"), "name", document.entity, documentId);
    if (!name) {
        return std::unexpected(std::move(name.error()));
    }
    auto orderKey = readStringField(body.find("orderKey"), "orderKey", document.entity, documentId);
    if (!orderKey) {
        return std::unexpected(std::move(orderKey.error()));
    }
    // The identifier, name and order key are moved from here on, so no later line may read them;
    // the remaining steps work on body alone.
    auto list = domain::ListLogic::createListFromStored(
        domain::CreateListInput{.id = std::move(*listId),
                                .name = std::move(*name),
                                .orderKey = domain::OrderKey{std::move(*orderKey)},
                                .workspaceId = workspaceId});
    // A refusal by the list rules is reported under "name" alone; the rules' own reason is not
    // passed on.
    if (!list) {
        return document.reject("name");
    }
    const auto times = readDocumentTimestamps(body, document);
    if (!times) {
        return std::unexpected(times.error());
    }
    const auto revision = readPlacementRevision(body, document.entity, documentId);
    if (!revision) {
        return std::unexpected(revision.error());
    }
    // The designators have to follow the declaration order of the struct, which is why
    // placementRevision comes last.
    return ParsedList{.createdAt = times->createdAt,
                      .entity = std::move(*list),
                      .updatedAt = times->updatedAt,
                      .placementRevision = *revision};
}

std::expected<ParsedList, FirestoreDocumentParseError> parseListDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    const FirestoreValue& body) {
    // The lambda's parameter is a FirestoreMap, so overload resolution picks the map form above
    // and this function does not call itself.
    return readDocumentMapView(
        body, DocumentUnderRead{FirestoreEntityKind::list, documentId},
        [&](const FirestoreMap& map) { return parseListDocument(workspaceId, documentId, map); });
}

std::expected<ParsedListSync, FirestoreDocumentParseError> parseListSyncDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId, const FirestoreMap& body) {
    // Tested before anything else because parseListDocument accepts just the active state and
    // would refuse a tombstone at "recordState".
    if (hasRecordState(body, kFirestoreRecordStateDeleted)) {
        auto tombstone = readFirestoreTombstone(body, FirestoreEntityKind::list, documentId);
        if (!tombstone) {
            return std::unexpected(std::move(tombstone.error()));
        }
        return ParsedListSync{std::move(*tombstone)};
    }
    auto parsed = parseListDocument(workspaceId, documentId, body);
    if (!parsed) {
        return std::unexpected(std::move(parsed.error()));
    }
    // Naming Active picks the live alternative of the result, where the branch above fills it with
    // a tombstone.
    return ParsedListSync{ParsedListSync::Active{std::move(*parsed)}};
}

std::expected<ParsedListSync, FirestoreDocumentParseError> parseListSyncDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    const FirestoreValue& body) {
    return readDocumentMapView(body, DocumentUnderRead{FirestoreEntityKind::list, documentId},
                               [&](const FirestoreMap& map) {
                                   return parseListSyncDocument(workspaceId, documentId, map);
                               });
}

FirestoreMap serializeListDocument(const domain::List& list,
                                   const FirestoreTimestampValue& createdAt,
                                   const FirestoreTimestampValue& updatedAt,
                                   std::int64_t placementRevision) {
    // The list's identifier and workspace are left out: parseListDocument takes both from its
    // arguments, so the caller has to keep them beside the map, or the list cannot be read back.
    return FirestoreMap{
        {"createdAt", FirestoreValue{createdAt}},
        {"name", FirestoreValue{list.name.value}},
        {"orderKey", FirestoreValue{list.orderKey.value}},
        {"placementRevision", FirestoreValue{placementRevision}},
        {"recordState", FirestoreValue{std::string(kFirestoreRecordStateActive)}},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
}

FirestoreMap serializeListTombstoneDocument(const FirestoreTimestampValue& deletedAt,
                                            const FirestoreTimestampValue& updatedAt,
                                            ListDeletionReason reason,
                                            std::int64_t placementRevision) {
    // Name and order key are dropped, so this body can be read back through parseListSyncDocument
    // but not as a live list.
    return FirestoreMap{
        {"deletedAt", FirestoreValue{deletedAt}},
        {"deletionReason", FirestoreValue{std::string(domain::toRawValue(reason))}},
        {"placementRevision", FirestoreValue{placementRevision}},
        {"recordState", FirestoreValue{std::string(kFirestoreRecordStateDeleted)}},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
}

}  // namespace quorla::firestore
