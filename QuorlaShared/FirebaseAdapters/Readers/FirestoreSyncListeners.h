// The listeners the sync source builds its streams from, each owned by a listener lifetime.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/InitialSync/InitialSyncRemoteSource.h"
#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::firebase_adapters {

class FirestoreSyncTransport;

template <class T>
using SyncSourceStream = app_logic::RemoteSourceStream<T, FirestoreSyncError>;

// The snapshot's document converted, or the classified failure of its conversion: syncFailed for
// a missing document or a value without a document value of ours.
[[nodiscard]] std::expected<FirestoreRemoteDocument, FirestoreSyncError> convertedDocument(
    const FirestoreSyncDocumentSnapshot& snapshot);

// The snapshots' documents converted, in order. A document that does not convert is logged with
// its name and why, and left out: one bad document never holds back the others.
[[nodiscard]] std::vector<FirestoreRemoteDocument> convertedDocuments(
    const std::vector<const FirestoreSyncDocumentSnapshot*>& snapshots);

// A continuous listener delivers until its consumer stops; a one-shot listener ignores the cache,
// delivers its first result from the server and ends.
enum class SyncListenMode { continuous, oneShot };

// A stream holding one syncFailed, already finished: what a listener given an invalid identifier
// returns.
template <class T>
[[nodiscard]] SyncSourceStream<T> failedSyncStream() {
    auto [stream, continuation] = SyncSourceStream<T>::create();
    continuation.yield(std::unexpected(FirestoreSyncError::syncFailed));
    continuation.finish();
    return std::move(stream);
}

// Listens to the document at `path`, waiting 15 s for the server (then offline, and the end).
// Continuous: every existing document, cached ones included; syncFailed for a document missing on
// the server or not converted; nothing for a missing one from the cache. One-shot: the first server
// result alone.
[[nodiscard]] SyncSourceStream<FirestoreRemoteDocument> listenToSyncDocument(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path,
    SyncListenMode mode);

// Listens to the user-configuration document at `path` as listenToSyncDocument does, ignoring the
// cache entirely; a document missing on the server is a success holding none.
[[nodiscard]] SyncSourceStream<std::optional<FirestoreRemoteDocument>> listenToSyncUserConfig(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path);

// Listens to the collection at `path` ordered by "updatedAt", then by document identifier, after
// `cursor` when given, never waiting for the server. Cache snapshots deliver nothing but make the
// next server snapshot deliver every document when they added or changed any. Continuous: a server
// snapshot delivers its added and modified documents (or all), nothing when none. One-shot: the
// first server snapshot delivers all its documents, even none, and the stream ends. A document
// that does not convert is logged and left out (convertedDocuments).
[[nodiscard]] SyncSourceStream<std::vector<FirestoreRemoteDocument>> listenToSyncCollection(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path,
    const std::optional<FirestoreSyncCursor>& cursor, SyncListenMode mode);

}  // namespace quorla::firebase_adapters
