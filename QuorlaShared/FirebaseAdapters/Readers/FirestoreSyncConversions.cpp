/*
 * Translates between the document client's types and those of the application logic and the sync
 * code. Cursors and collections are turned into the client's form, while documents, pages and
 * errors are turned from it. The functions keep no state; a page is converted by running the
 * document conversion on its entries.
 */
#include "FirebaseAdapters/Readers/FirestoreSyncConversions.h"

#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/FirestoreTimestampValue.h"

namespace quorla::firebase_adapters {

// The timestamp is checked before the data is encoded, so a document that fails on both reports
// the timestamp's error. The payload is encoded from the same data that is copied into the
// snapshot, so the two describe the same fields.
app_logic::RemoteDocumentSnapshot remoteDocumentSnapshot(const FirestoreRemoteDocument& document) {
    const auto updatedAt = firestore::FirestoreTimestampValue::create(
        document.updatedAt.seconds(), document.updatedAt.nanoseconds());
    if (!updatedAt) {
        throw updatedAt.error();
    }
    auto taggedPayload = firestore::encodeFirestoreRawDocument(document.data);
    if (!taggedPayload) {
        throw taggedPayload.error();
    }
    return {.data = document.data,
            .documentId = document.documentId,
            .documentPath = document.documentPath,
            .fromCache = document.fromCache,
            .taggedPayload = std::move(*taggedPayload),
            .updatedAt = firestore::instantFromFirestoreTimestamp(*updatedAt)};
}

FirestoreSyncCursor firestoreSyncCursor(const sync::SyncCursor& cursor) {
    // Seconds and nanoseconds are handed over separately, so the position loses no precision.
    return {
        .updatedAt = FirestoreSyncTimestamp(cursor.updatedAt.seconds, cursor.updatedAt.nanoseconds),
        .documentId = cursor.documentId.value};
}

FirestoreSyncCollection firestoreSyncCollection(sync::SyncCollection collection) {
    switch (collection) {
        case sync::SyncCollection::lists:
            return FirestoreSyncCollection::lists;
        case sync::SyncCollection::tasks:
            return FirestoreSyncCollection::tasks;
        case sync::SyncCollection::comments:
            return FirestoreSyncCollection::comments;
    }
    // Reached only by a number outside the enumeration, which is treated as lists.
    return FirestoreSyncCollection::lists;
}

app_logic::RemoteCollectionPage remoteCollectionPage(const FirestoreCollectionPage& page) {
    app_logic::RemoteCollectionPage converted{.documents = {}, .isLastPage = page.isLastPage};
    converted.documents.reserve(page.documents.size());
    // Order is kept, and a page converts whole or not at all: if the third of ten documents
    // throws, the two already converted are discarded with the page.
    for (const auto& document : page.documents) {
        converted.documents.push_back(remoteDocumentSnapshot(document));
    }
    return converted;
}

app_logic::InitialSyncRemoteError initialSyncRemoteError(FirestoreSyncError error) {
    using Reason = app_logic::InitialSyncRemoteError::Reason;
    switch (error) {
        case FirestoreSyncError::offline:
            return {Reason::offline};
        case FirestoreSyncError::accessDenied:
            return {Reason::accessDenied};
        case FirestoreSyncError::syncFailed:
            return {Reason::syncFailed};
    }
    // A number outside the enumeration counts as a general failure, not as offline or denied
    // access.
    return {Reason::syncFailed};
}

}  // namespace quorla::firebase_adapters
