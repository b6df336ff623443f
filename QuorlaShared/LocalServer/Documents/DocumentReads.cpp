/*
 * Answers document lookups and collection queries with complete lists of response messages. Each
 * function first checks the whole request without touching the store, then does the access check
 * and the reading inside a single readStore call, so that both see the same state. The callback
 * returns nothing and reports a refusal through a captured flag, which is looked at after the
 * read. An error replaces the list, so no partial answer goes out.
 */
#include "LocalServer/Documents/DocumentReads.h"

#include <exception>
#include <functional>

#include "LocalServer/Documents/CollectionQuery.h"
#include "LocalServer/Documents/DocumentCalls.h"
#include "LocalServer/Documents/DocumentValues.h"
#include "LocalServer/Documents/ReadAccess.h"
#include "LocalServer/Documents/UnknownFields.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ServerClock.h"
#include "LocalServer/Store/ServerStore.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;

RpcStatus status(int code, std::string message) {
    return {.code = code, .message = std::move(message), .details = {}};
}

// Runs `body` in one read of the store; false when the store could not be read (the store
// reports it).
bool readStore(const DocumentCalls& calls, const std::function<void(const StoreReader&)>& body) {
    // An exception that leaves `body` by way of readDocuments counts as a failed read as well,
    // even when some responses were already built.
    try {
        calls.store.readDocuments(body);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Falls back to the clock while the store has no stamp above zero. Callers take the value once per
// read, so all responses of one answer carry the same time.
std::int64_t readTimeOf(const StoreReader& reader, const DocumentCalls& calls) {
    const auto lastStamp = reader.lastStamp();
    return lastStamp > 0 ? lastStamp : calls.clock.nowMicroseconds();
}

}  // namespace

std::expected<std::vector<firestore_v1::BatchGetDocumentsResponse>, RpcStatus> batchGetDocuments(
    const firestore_v1::BatchGetDocumentsRequest& request, const std::string& uid,
    const DocumentCalls& calls) {
    if (hasUnknownFields(request)) {
        return std::unexpected(status(rpc_code::kUnimplemented,
                                      "The request asks for what this server does not read."));
    }
    if (request.database() != calls.names.database()) {
        return std::unexpected(
            status(rpc_code::kInvalidArgument, "The request names another database."));
    }
    switch (request.consistency_selector_case()) {
        case firestore_v1::BatchGetDocumentsRequest::kTransaction:
            // This also meets the identifier handed out for a new transaction below: it is not
            // recorded here, and a later request that names it is refused.
            return std::unexpected(
                status(rpc_code::kInvalidArgument, "This server opened no such transaction."));
        case firestore_v1::BatchGetDocumentsRequest::kReadTime:
            return std::unexpected(
                status(rpc_code::kUnimplemented, "This server reads no past state."));
        case firestore_v1::BatchGetDocumentsRequest::kNewTransaction:
            // A read-only transaction at a given time would be a read of a past state, refused
            // like the read time above.
            if (!request.new_transaction().has_read_only() ||
                request.new_transaction().read_only().has_read_time()) {
                return std::unexpected(status(rpc_code::kUnimplemented,
                                              "This server opens read-only transactions only."));
            }
            break;
        default:
            break;
    }
    if (request.documents().empty()) {
        return std::unexpected(
            status(rpc_code::kInvalidArgument, "The request names no document."));
    }
    // All names are parsed before the store is read, so one malformed name refuses the whole
    // request. The paths keep the request's order, which the index below depends on.
    std::vector<DocumentPath> paths;
    for (const auto& name : request.documents()) {
        auto path = calls.names.documentPathOf(name);
        if (!path) {
            return std::unexpected(status(rpc_code::kInvalidArgument,
                                          "The request names no document of this database."));
        }
        paths.push_back(std::move(*path));
    }
    std::vector<firestore_v1::BatchGetDocumentsResponse> responses;
    bool allowed = true;
    // One read of the store: the read-only transaction's consistent view.
    const bool read = readStore(calls, [&](const StoreReader& reader) {
        // Every document is checked before the first one is read: a single forbidden document
        // refuses the whole batch.
        for (const auto& path : paths) {
            if (!mayReadDocument(reader, uid, path)) {
                allowed = false;
                return;
            }
        }
        const auto readTime = readTimeOf(reader, calls);
        // The transaction gets a message of its own ahead of the documents. A request for three
        // documents in a new transaction is thus answered with four messages.
        if (request.has_new_transaction()) {
            auto& opened = responses.emplace_back();
            opened.set_transaction(randomBytes(16));
            writeProtoTimestamp(readTime, *opened.mutable_read_time());
        }
        // One response per requested name, in request order; a name given twice is answered twice.
        for (std::size_t index = 0; index < paths.size(); ++index) {
            auto& response = responses.emplace_back();
            const auto& name = request.documents(static_cast<int>(index));
            if (const auto document = reader.document(paths[index].text())) {
                writeProtoDocument(*document, name, *response.mutable_found());
            } else {
                // A document that does not exist is a normal answer that returns its name, not an
                // error.
                response.set_missing(name);
            }
            writeProtoTimestamp(readTime, *response.mutable_read_time());
        }
    });
    // Has to be tested before `allowed`, which still holds its initial true when the read failed
    // before the access check.
    if (!read) {
        return std::unexpected(storeUnreadable());
    }
    if (!allowed) {
        return std::unexpected(status(rpc_code::kPermissionDenied,
                                      "The caller may not read every requested document."));
    }
    return responses;
}

std::expected<std::vector<firestore_v1::RunQueryResponse>, RpcStatus> runQuery(
    const firestore_v1::RunQueryRequest& request, const std::string& uid,
    const DocumentCalls& calls) {
    // Stricter than batchGetDocuments: a new read-only transaction is refused here too.
    if (request.consistency_selector_case() !=
        firestore_v1::RunQueryRequest::CONSISTENCY_SELECTOR_NOT_SET) {
        return std::unexpected(status(rpc_code::kUnimplemented,
                                      "This server runs queries outside transactions only."));
    }
    if (!request.has_structured_query()) {
        return std::unexpected(status(rpc_code::kInvalidArgument, "The request holds no query."));
    }
    if (hasUnknownFields(request)) {
        return std::unexpected(status(rpc_code::kUnimplemented,
                                      "The request asks for what this server does not read."));
    }
    // The request has no separate database check here: its parent has to lie below this database's
    // root, which readCollectionQuery verifies through `calls.names`.
    const auto query =
        readCollectionQuery(request.structured_query(), request.parent(), calls.names);
    if (!query) {
        return std::unexpected(query.error());
    }
    std::vector<firestore_v1::RunQueryResponse> responses;
    bool allowed = true;
    const bool read = readStore(calls, [&](const StoreReader& reader) {
        // Access is decided once for the collection, before any row is read, and not for each
        // document.
        if (!mayQueryCollection(reader, uid, query->collection)) {
            allowed = false;
            return;
        }
        const auto readTime = readTimeOf(reader, calls);
        const auto selection = selectionOf(*query);
        // Rows arrive in the order of the SELECT, which thus becomes the order of the responses.
        // The store holds short paths, so the full resource name is put together for each
        // document.
        reader.forEachDocument(selection.sql, selection.arguments, [&](StoredDocument&& document) {
            auto& response = responses.emplace_back();
            writeProtoDocument(document, calls.names.documentName(document.path),
                               *response.mutable_document());
            writeProtoTimestamp(readTime, *response.mutable_read_time());
        });
        // An empty result still sends one message without a document, as the read time would
        // otherwise have nothing to carry it.
        if (responses.empty()) {
            writeProtoTimestamp(readTime, *responses.emplace_back().mutable_read_time());
        }
    });
    if (!read) {
        return std::unexpected(storeUnreadable());
    }
    if (!allowed) {
        return std::unexpected(
            status(rpc_code::kPermissionDenied, "The caller may not read this collection."));
    }
    return responses;
}

}  // namespace quorla::local_server
