/*
 * Checks identifiers, builds document paths from them and hands the work to the listeners or to
 * reads from the server. A listener with an invalid identifier gets a stream that has already
 * failed, whereas a read throws. Paged reads query the server directly and loop until a page has
 * something to return or is the last. The widget's reads instead take the first element of a
 * stream, from a one-shot listener or from readFromServer, and convert it for the initial sync.
 */
#include "FirebaseAdapters/Readers/FirestoreSyncSource.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentLog.h"
#include "FirebaseAdapters/DocumentClient/FirestoreListenerLifetime.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"
#include "FirebaseAdapters/DocumentClient/FirestoreValueConversionError.h"
#include "FirebaseAdapters/Readers/FirestoreSyncConversions.h"
#include "FirebaseAdapters/Readers/FirestoreSyncListeners.h"
#include "FirebaseAdapters/Readers/SyncDocumentFields.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::firebase_adapters {
namespace {

// This helper and the two below give none for an identifier that yields no path; callers test for
// that before they touch the transport.
std::optional<std::string> userPath(const std::string& userId) {
    auto path = firestore::userDocumentPath(domain::UserId{userId});
    return path ? std::optional(std::move(*path)) : std::nullopt;
}

std::optional<std::string> userConfigPath(const std::string& userId) {
    auto path = firestore::userConfigDocumentPath(domain::UserId{userId});
    return path ? std::optional(std::move(*path)) : std::nullopt;
}

std::optional<std::string> workspacePath(const std::string& workspaceId) {
    auto path = firestore::workspaceDocumentPath(domain::WorkspaceId{workspaceId});
    return path ? std::optional(std::move(*path)) : std::nullopt;
}

// "workspaces/{workspace}/{collection}", none for an invalid workspace identifier.
std::optional<std::string> collectionPath(const std::string& workspaceId,
                                          FirestoreSyncCollection collection) {
    auto path = workspacePath(workspaceId);
    if (path) {
        path->append("/").append(domain::toRawValue(collection));
    }
    return path;
}

// No cursor is valid and means reading from the start of the collection. Of a given cursor the
// document identifier alone is checked here, as the timestamp type checks its own range when
// built.
bool isValidCursor(const std::optional<FirestoreSyncCursor>& cursor) {
    return !cursor || firestore::isPlainDocumentId(cursor->documentId);
}

// Where a document stands in the collection's order, read from its fields as received: none when
// its "updatedAt" is no timestamp a cursor can hold.
std::optional<FirestoreSyncCursor> positionOf(const FirestoreSyncDocumentSnapshot& snapshot) {
    // The raw fields are read rather than the converted document, because this is called for
    // documents whose conversion has just failed.
    const auto& fields = snapshot.document->fields();
    const auto updatedAt = fields.find(kUpdatedAtField);
    const auto& name = snapshot.document->name();
    // For a name ending in "/lists/abc" this gives "abc". Without a slash, rfind returns npos, and
    // adding one wraps to 0, so the whole name is taken.
    auto documentId = name.substr(name.rfind('/') + 1);
    // The test for the end comes first, since the iterator must not be dereferenced when the field
    // is missing.
    if (updatedAt == fields.end() || !updatedAt->second.has_timestamp_value() ||
        !firestore::isPlainDocumentId(documentId)) {
        return std::nullopt;
    }
    const auto& time = updatedAt->second.timestamp_value();
    try {
        return FirestoreSyncCursor{
            .updatedAt = FirestoreSyncTimestamp(time.seconds(), time.nanos()),
            .documentId = std::move(documentId)};
    } catch (FirestoreValueConversionError) {
        return std::nullopt;
    }
}

// The position of the last of `documents` that has one, to read on after a page of which nothing
// converted; syncFailed when none has one or it is `cursor` again (a server that does not move on).
FirestoreSyncCursor lastPosition(const std::vector<const FirestoreSyncDocumentSnapshot*>& documents,
                                 const std::optional<FirestoreSyncCursor>& cursor) {
    // Walks from the end so that the read moves on as far as it can. If the last of three
    // documents has no position, the second one's is used.
    for (auto each = documents.rbegin(); each != documents.rend(); ++each) {
        if (auto position = positionOf(**each)) {
            // Going on from the same position would ask for the same page again, and the loop in
            // readCollectionPage would not end.
            if (position == cursor) {
                break;
            }
            return std::move(*position);
        }
    }
    qCWarning(cloudDocumentLog,
              "no document of a page converted or has a position to read on from");
    throw FirestoreSyncError::syncFailed;
}

// Ends a one-time read from the server: removing it cancels the read.
class ServerReadRegistration final : public FirestoreSyncListenerRegistration {
public:
    explicit ServerReadRegistration(runtime::TaskHandle<void> read) : read_(std::move(read)) {}
    // Letting go of the registration without calling remove cancels the read as well, so a dropped
    // lifetime leaves no read running.
    ~ServerReadRegistration() override { read_.cancel(); }

    void remove() override { read_.cancel(); }

private:
    runtime::TaskHandle<void> read_;
};

// The document at `path` read from the server in a transaction, as the one element of a stream
// whose lifetime gives up after 15 s: offline, unless the server holds the connection.
SyncSourceStream<FirestoreSyncDocumentSnapshot> readFromServer(
    const FirestoreSyncTransport& transport, runtime::Clock& clock, const std::string& path) {
    using Lifetime = FirestoreListenerLifetime<FirestoreSyncDocumentSnapshot>;
    // The read goes through the same lifetime as the listeners, so it gets their time limit and
    // ends in the same way when its consumer stops.
    auto [stream, lifetime] = Lifetime::create(true, clock, transport.serverConnection());
    lifetime->armTimeout();
    std::shared_ptr<const FirestoreSyncDocumentReference> reference = transport.document(path);
    auto read = runtime::spawn(
        [lifetime, reference](runtime::CancellationToken token) -> QCoro::Task<void> {
            // Declared outside the try block so that success and failure share the delivery below.
            Lifetime::Element result;
            try {
                result = co_await reference->getDocumentFromServer(token);
            } catch (const runtime::CancellationError&) {
                // A cancelled read has nobody left to answer, so nothing is delivered; it is kept
                // apart from the failures that syncError classifies.
                co_return;
            } catch (...) {
                result = std::unexpected(syncError(std::current_exception()));
            }
            // The order is that of deliverOnce. Nothing is awaited from here on, so a cancel
            // coming through the registration cannot cut the delivery short.
            lifetime->deliver(std::move(result), true);
            lifetime->stop();
            lifetime->continuation().finish();
        });
    lifetime->attach(std::make_unique<ServerReadRegistration>(std::move(read)));
    return std::move(stream);
}

// The first element of a one-time read's stream: its value, or its failure thrown; a stream that
// ended without one was cancelled.
template <class T>
QCoro::Task<T> firstElement(SyncSourceStream<T> stream) {
    // The stream is taken by value and lives in the coroutine's frame, which keeps its listener
    // going during the wait and releases it once the first element is in.
    auto next = co_await stream.next();
    if (!next) {
        throw runtime::CancellationError();
    }
    // Two layers are unwrapped: the outer one says whether an element came at all, the inner one
    // whether that element is a value or an error.
    if (!next->has_value()) {
        throw next->error();
    }
    co_return std::move(**next);
}

}  // namespace

// The clock is held as a pointer and not owned. `transport` must not be null, as the listeners and
// reads dereference it.
FirestoreSyncSource::FirestoreSyncSource(std::shared_ptr<const FirestoreSyncTransport> transport,
                                         runtime::Clock& clock)
    : transport_(std::move(transport)), clock_(&clock) {}

app_logic::InitialSyncRemoteBridge FirestoreSyncSource::makeInitialSyncRemoteBridge() const {
    return app_logic::InitialSyncRemoteBridge(
        *this, app_logic::InitialSyncRemoteConversions<FirestoreSyncSource>{
                   .document = remoteDocumentSnapshot,
                   .cursor = firestoreSyncCursor,
                   .collection = firestoreSyncCollection,
                   .page = remoteCollectionPage,
                   .failure = initialSyncRemoteError,
                   .userConfig = {},
               });
}

FirestoreSyncSource::Stream<FirestoreRemoteDocument> FirestoreSyncSource::listenUser(
    std::string userId) const {
    const auto path = userPath(userId);
    if (!path) {
        return failedSyncStream<Document>();
    }
    return listenToSyncDocument(*transport_, *clock_, *path, SyncListenMode::continuous);
}

FirestoreSyncSource::Stream<FirestoreRemoteDocument> FirestoreSyncSource::listenWorkspace(
    std::string workspaceId) const {
    const auto path = workspacePath(workspaceId);
    if (!path) {
        return failedSyncStream<Document>();
    }
    return listenToSyncDocument(*transport_, *clock_, *path, SyncListenMode::continuous);
}

FirestoreSyncSource::Stream<std::optional<FirestoreRemoteDocument>>
FirestoreSyncSource::listenUserConfig(std::string userId) const {
    const auto path = userConfigPath(userId);
    if (!path) {
        return failedSyncStream<std::optional<Document>>();
    }
    return listenToSyncUserConfig(*transport_, *clock_, *path);
}

FirestoreSyncSource::Stream<std::vector<FirestoreRemoteDocument>>
FirestoreSyncSource::listenCollection(std::string workspaceId, Collection collection,
                                      std::optional<Cursor> cursor) const {
    const auto path = collectionPath(workspaceId, collection);
    // The cursor is checked along with the path, before any query is built from it.
    if (!path || !isValidCursor(cursor)) {
        return failedSyncStream<std::vector<Document>>();
    }
    return listenToSyncCollection(*transport_, *clock_, *path, cursor, SyncListenMode::continuous);
}

// The arguments are taken by value because the coroutine uses them after it has been suspended;
// `cursor` also serves as the loop's own position. What is thrown here reaches the caller when it
// awaits the task.
QCoro::Task<FirestoreCollectionPage> FirestoreSyncSource::readCollectionPage(
    std::string workspaceId, Collection collection, std::optional<Cursor> cursor,
    std::int64_t pageSize, bool includesTombstones) const {
    // The largest integer is refused because the query asks for pageSize + 1, which would
    // overflow.
    if (pageSize <= 0 || pageSize == std::numeric_limits<std::int64_t>::max()) {
        throw FirestoreSyncError::syncFailed;
    }
    const auto path = collectionPath(workspaceId, collection);
    if (!path || !isValidCursor(cursor)) {
        throw FirestoreSyncError::syncFailed;
    }
    auto query = transport_->collection(*path);
    // Lists are read with their tombstones whatever the caller asked, so the filter is left off
    // for them.
    if (collection != Collection::lists && !includesTombstones) {
        query = query->whereField(kRecordStateField, kActiveRecordState);
    }
    // The same order as in listenToSyncCollection, so a cursor means the same position in both.
    query = query->orderBy(kUpdatedAtField)->orderByDocumentId();
    // The check above leaves positive sizes alone, so no negative number turns into a huge
    // unsigned one here.
    const auto limit = static_cast<std::size_t>(pageSize);
    // Each further round keeps the query and replaces `cursor` alone. It moves to a document
    // within the page, not to the extra one, so the extra document is read again instead of being
    // skipped.
    while (true) {
        // One more than asked tells whether another page follows; it is never returned.
        const auto read =
            cursor ? query->startAfter(*cursor)->limit(pageSize + 1) : query->limit(pageSize + 1);
        auto reading = read->getDocumentsFromServer({});
        const auto snapshot = co_await std::move(reading);
        // With a page size of 50, 51 documents received give 50 taken and a page that is not the
        // last; 50 received give 50 taken and the last page.
        const auto taken = std::min(snapshot.documents.size(), limit);
        std::vector<const FirestoreSyncDocumentSnapshot*> documents;
        documents.reserve(taken);
        for (std::size_t index = 0; index < taken; ++index) {
            // Pointers into `snapshot`, which lives until the end of this round and so outlasts
            // both the conversion and lastPosition.
            documents.push_back(&snapshot.documents[index]);
        }
        // `isLastPage` counts the documents received, not those converted. If 51 arrive for a page
        // of 50 and three of the 50 fail, the page holds 47 and still says that more follow.
        FirestoreCollectionPage page{.documents = convertedDocuments(documents),
                                     .isLastPage = snapshot.documents.size() <= limit};
        // An empty last page is a proper answer: there is nothing further to read.
        if (!page.documents.empty() || page.isLastPage) {
            co_return page;
        }
        // Nothing of the page converted: an empty page that is not the last would hold the sync
        // at its cursor, so the read goes on after the page.
        cursor = lastPosition(documents, cursor);
    }
}

QCoro::Task<app_logic::RemoteDocumentSnapshot> FirestoreSyncSource::readWidgetUser(
    std::string userId) const {
    const auto path = userPath(userId);
    if (!path) {
        throw FirestoreSyncError::syncFailed;
    }
    auto reading = firstElement(readFromServer(*transport_, *clock_, *path));
    const auto snapshot = co_await std::move(reading);
    if (!snapshot.exists || snapshot.fromCache) {
        throw FirestoreSyncError::syncFailed;
    }
    // convert is called directly, so its error reaches the caller as thrown. In
    // readWidgetWorkspace the listener has already turned such an error into a FirestoreSyncError.
    co_return remoteDocumentSnapshot(snapshot.convert());
}

QCoro::Task<app_logic::RemoteDocumentSnapshot> FirestoreSyncSource::readWidgetWorkspace(
    std::string workspaceId) const {
    const auto path = workspacePath(workspaceId);
    if (!path) {
        throw FirestoreSyncError::syncFailed;
    }
    // The one-shot listener skips cached snapshots and reports a missing document as syncFailed,
    // so no check of its own is needed here.
    auto reading =
        firstElement(listenToSyncDocument(*transport_, *clock_, *path, SyncListenMode::oneShot));
    co_return remoteDocumentSnapshot(co_await std::move(reading));
}

QCoro::Task<std::vector<app_logic::RemoteDocumentSnapshot>>
FirestoreSyncSource::readWidgetCollection(std::string workspaceId, sync::SyncCollection collection,
                                          std::optional<sync::SyncCursor> cursor) const {
    // Refused before the cursor is converted, so comments give syncFailed even when the cursor's
    // time is out of range.
    if (collection == sync::SyncCollection::comments) {
        throw FirestoreSyncError::syncFailed;
    }
    std::optional<Cursor> sourceCursor;
    if (cursor) {
        // May throw invalidTimestamp, and does so before the workspace identifier is looked at:
        // with both wrong, the timestamp error is the one thrown.
        sourceCursor = firestoreSyncCursor(*cursor);
    }
    const auto path = collectionPath(workspaceId, firestoreSyncCollection(collection));
    if (!path || !isValidCursor(sourceCursor)) {
        throw FirestoreSyncError::syncFailed;
    }
    auto reading = firstElement(
        listenToSyncCollection(*transport_, *clock_, *path, sourceCursor, SyncListenMode::oneShot));
    const auto documents = co_await std::move(reading);
    std::vector<app_logic::RemoteDocumentSnapshot> snapshots;
    snapshots.reserve(documents.size());
    for (const auto& document : documents) {
        // A document that fails this second conversion fails the whole read, unlike one that
        // convertedDocuments has already left out.
        snapshots.push_back(remoteDocumentSnapshot(document));
    }
    co_return snapshots;
}

}  // namespace quorla::firebase_adapters
