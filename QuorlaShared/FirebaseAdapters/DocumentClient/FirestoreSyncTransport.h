// The transport the cloud readers read through: document references, collection queries and
// listener registrations, with results as plain snapshot values.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncSnapshots.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTimestamp.h"
#include "Runtime/Cancellation.h"

namespace quorla::firebase_adapters {

// Ends one listener; a registration dropped without remove() ends it too. Main thread only.
class FirestoreSyncListenerRegistration {
public:
    virtual ~FirestoreSyncListenerRegistration() = default;

    virtual void remove() = 0;
};

// What a listener is called with, on the main thread: each snapshot, or a failure.
using FirestoreSyncDocumentListener =
    std::function<void(std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError>)>;
using FirestoreSyncQueryListener =
    std::function<void(std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>)>;

// One document, by its slash-separated path below the database's documents. Main thread only.
class FirestoreSyncDocumentReference {
public:
    virtual ~FirestoreSyncDocumentReference() = default;

    // The document as the server holds it now, read once in a transaction of one attempt;
    // `exists` is false for a missing document. Failures throw a FirestoreSyncError (syncError),
    // a cancelled `cancellation` runtime::CancellationError.
    [[nodiscard]] virtual QCoro::Task<FirestoreSyncDocumentSnapshot> getDocumentFromServer(
        runtime::CancellationToken cancellation) const = 0;
    // The document as the server holds it now, read once outside any transaction. The client's
    // failures are thrown as they are (CloudDocumentError), unclassified; a path that names no
    // document throws FirestoreSyncError::syncFailed before anything is sent.
    [[nodiscard]] virtual QCoro::Task<FirestoreSyncDocumentSnapshot> readDocumentFromServer(
        runtime::CancellationToken cancellation) const = 0;

    // Listens to the document: a snapshot whenever it changed, or whether it came from the
    // server or the cache did, from the first consistent answer on; while the server cannot be
    // reached, the last one known as from the cache (a document never seen does not exist). A
    // failure that ends the listener reaches `listener` once, as its FirestoreSyncError.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncDocumentListener listener) const = 0;
};

// A query of one collection, by its path. Queries are values: each builder returns a new query and
// leaves this one as it is. Main thread only.
class FirestoreSyncQuery {
public:
    virtual ~FirestoreSyncQuery() = default;

    // Only documents whose field `field` (one field name, not a dotted path) holds the string
    // `value`.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> whereField(
        std::string field, std::string value) const = 0;
    // Ordered by the field `field` (one field name), ascending, after the orders given before.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> orderBy(std::string field) const = 0;
    // Ordered by document identifier, ascending, after the orders given before.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> orderByDocumentId() const = 0;
    // Starting strictly after the cursor's update time and document identifier; meant for a query
    // ordered by "updatedAt" and then by document identifier.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> startAfter(
        FirestoreSyncCursor cursor) const = 0;
    // At most `count` documents.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> limit(std::int64_t count) const = 0;

    // The query's documents as the server holds them now, in query order, each also an added
    // change. Failures throw as getDocumentFromServer does.
    [[nodiscard]] virtual QCoro::Task<FirestoreSyncQuerySnapshot> getDocumentsFromServer(
        runtime::CancellationToken cancellation) const = 0;

    // Listens to the query as the document listener does; documents in "updatedAt", then name
    // order, changes since the previous snapshot with removals first.
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncListenerRegistration> addSnapshotListener(
        FirestoreSyncQueryListener listener) const = 0;
};

// Opens references and queries by slash-separated paths below the database's documents; a path
// that names no document (or collection) fails the read, never the opening. Main thread only.
class FirestoreSyncTransport {
public:
    virtual ~FirestoreSyncTransport() = default;

    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncDocumentReference> document(
        std::string path) const = 0;
    [[nodiscard]] virtual std::unique_ptr<FirestoreSyncQuery> collection(
        std::string path) const = 0;

    // Asked when a wait for the server runs out: whether a connection to the server is up then,
    // so that a server that holds it and stays silent reads as slow, not out of reach. It keeps
    // what it needs and may outlive the transport. None: no connection is known, and every wait
    // that runs out reads offline.
    [[nodiscard]] virtual std::function<bool()> serverConnection() const { return {}; }
};

}  // namespace quorla::firebase_adapters
