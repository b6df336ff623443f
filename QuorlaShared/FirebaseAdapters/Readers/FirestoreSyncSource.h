// The initial sync's reader of the server's published documents: listeners on the user, the user
// configuration, a workspace and a workspace's collections, and paged collection reads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncRemoteSource.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "FirebaseAdapters/DocumentClient/FirestoreCollectionPage.h"
#include "FirebaseAdapters/DocumentClient/FirestoreRemoteDocument.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncCollection.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_logic {
struct InitialSyncRemoteBridge;
}

namespace quorla::firebase_adapters {

class FirestoreSyncTransport;

// Reads "users/{user}", "userConfigs/{user}", "workspaces/{workspace}" and its "lists", "tasks" and
// "comments" collections, which are ordered by "updatedAt", then by document identifier. An
// identifier (user, workspace, cursor document) is valid when it is not empty and holds no "/": a
// listener given an invalid one registers nothing and its stream holds one syncFailed, already
// finished; a read throws syncFailed. Streams are unbounded and their consumer's end removes the
// listener. Copies share the transport. Main thread only.
class FirestoreSyncSource {
public:
    using Document = FirestoreRemoteDocument;
    using Cursor = FirestoreSyncCursor;
    using Collection = FirestoreSyncCollection;
    using Page = FirestoreCollectionPage;
    using Failure = FirestoreSyncError;
    template <class T>
    using Stream = app_logic::RemoteSourceStream<T, FirestoreSyncError>;

    // `clock` times the wait for the server and must outlive every listener.
    FirestoreSyncSource(std::shared_ptr<const FirestoreSyncTransport> transport,
                        runtime::Clock& clock);

    // The bridge the initial sync reads through: this source (its own user-configuration listener
    // included) with the conversions of FirestoreSyncConversions.h.
    [[nodiscard]] app_logic::InitialSyncRemoteBridge makeInitialSyncRemoteBridge() const;

    // Every snapshot of an existing document, those from the cache included (`fromCache` set); a
    // document missing on the server, or one that does not convert, is a syncFailed element and
    // the listener goes on; a missing one from the cache is nothing. Without anything from the
    // server within 15 s of the start: offline, and the stream ends.
    [[nodiscard]] Stream<Document> listenUser(std::string userId) const;
    [[nodiscard]] Stream<Document> listenWorkspace(std::string workspaceId) const;
    // As the document listeners, but snapshots from the cache are ignored (they do not end the wait
    // either), and a document missing on the server is a success holding none.
    [[nodiscard]] Stream<std::optional<Document>> listenUserConfig(std::string userId) const;
    // Every document after `cursor`, tombstones included, never waiting for the server. Snapshots
    // from the cache deliver nothing, but one that added or changed documents makes the next server
    // snapshot deliver all its documents; otherwise a server snapshot delivers its added and
    // modified documents in change order, nothing when none; a document that does not convert is
    // logged and left out.
    [[nodiscard]] Stream<std::vector<Document>> listenCollection(
        std::string workspaceId, Collection collection, std::optional<Cursor> cursor) const;

    // Up to `pageSize` documents after `cursor`, read from the server; without
    // `includesTombstones`, tasks and comments only where "recordState" is "ACTIVE" (lists always
    // hold their tombstones). `isLastPage` when no further document was found. A document that
    // does not convert is logged and left out; when nothing of a page that is not the last
    // converts, the read goes on after its last document with a timestamp "updatedAt" (syncFailed
    // when none has one). Throws syncFailed for a page size not positive or the largest integer,
    // then for the identifiers; a failed read throws its classified error.
    [[nodiscard]] QCoro::Task<Page> readCollectionPage(std::string workspaceId,
                                                       Collection collection,
                                                       std::optional<Cursor> cursor,
                                                       std::int64_t pageSize,
                                                       bool includesTombstones) const;

    // One-time reads for the widget. The user is read from the server in a transaction (offline
    // after 15 s without an answer); the workspace is the first server snapshot of its listener
    // (offline after 15 s); a document missing on the server throws syncFailed, a failed read its
    // FirestoreSyncError, a failed conversion its error.
    [[nodiscard]] QCoro::Task<app_logic::RemoteDocumentSnapshot> readWidgetUser(
        std::string userId) const;
    [[nodiscard]] QCoro::Task<app_logic::RemoteDocumentSnapshot> readWidgetWorkspace(
        std::string workspaceId) const;
    // Every document after `cursor` in the first server snapshot of a collection listener, without
    // a time-out; `comments` throws syncFailed, a cursor outside 0001-9999 invalidTimestamp.
    [[nodiscard]] QCoro::Task<std::vector<app_logic::RemoteDocumentSnapshot>> readWidgetCollection(
        std::string workspaceId, sync::SyncCollection collection,
        std::optional<sync::SyncCursor> cursor) const;

private:
    std::shared_ptr<const FirestoreSyncTransport> transport_;
    runtime::Clock* clock_;
};

static_assert(app_logic::InitialSyncUserConfigRemoteSource<FirestoreSyncSource>);

}  // namespace quorla::firebase_adapters
