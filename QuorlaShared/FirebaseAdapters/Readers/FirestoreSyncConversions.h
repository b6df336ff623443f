// The conversions between the cloud reader's values and the initial sync's.
#pragma once

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "FirebaseAdapters/DocumentClient/FirestoreCollectionPage.h"
#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncCollection.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::firebase_adapters {

// The same body, identifier, path and origin, its update time as an instant and its tagged text.
// The update time is checked first: one outside 0001-9999 throws
// firestore::FirestoreTimestampError; then a body the tagged text cannot hold (a non-finite number)
// throws its firestore::FirestoreRawDocumentError.
[[nodiscard]] app_logic::RemoteDocumentSnapshot remoteDocumentSnapshot(
    const FirestoreRemoteDocument& document);

// The cursor's update time and document identifier; an update time outside 0001-9999 throws
// FirestoreValueConversionError::invalidTimestamp.
[[nodiscard]] FirestoreSyncCursor firestoreSyncCursor(const sync::SyncCursor& cursor);

// The collection of the same name.
[[nodiscard]] FirestoreSyncCollection firestoreSyncCollection(sync::SyncCollection collection);

// Every document converted with remoteDocumentSnapshot, in order; the first failure is thrown.
[[nodiscard]] app_logic::RemoteCollectionPage remoteCollectionPage(
    const FirestoreCollectionPage& page);

// The reason of the same name.
[[nodiscard]] app_logic::InitialSyncRemoteError initialSyncRemoteError(FirestoreSyncError error);

}  // namespace quorla::firebase_adapters
