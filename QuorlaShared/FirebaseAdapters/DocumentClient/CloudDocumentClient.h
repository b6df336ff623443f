// Our client of the cloud document database's public gRPC API: one-time reads that carry the
// signed-in user's ID token, end at a deadline on the runtime's clock, and hand their results back
// on the main thread (gRPC's threads never touch our objects).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "FirebaseAdapters/Config/CloudConfig.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentCredentials.h"
#include "Runtime/Cancellation.h"

namespace google::firestore::v1 {
class Document;
class ListenResponse;
class StructuredQuery;
class Target;
}  // namespace google::firestore::v1

namespace quorla::runtime {
class Clock;
}

namespace quorla::firebase_adapters {

// A document as a read answered: found, with its fields, or missing, with only its name.
struct CloudDocumentRead {
    bool exists = false;
    std::shared_ptr<const google::firestore::v1::Document> document;
};

// How a Listen stream ended: its gRPC status, whether the call carried a token, and whether the
// channel refused a response larger than it takes (code 8).
struct CloudListenEnd {
    int code = 0;
    std::string message;
    bool carriedToken = false;
    bool responseTooLarge = false;
};

// Every read: the metadata of cloudCallMetadata; an answer of code 16 (unauthenticated) to a call
// that carried a token is sent once more after a forced token refresh; the read ends with
// CloudDocumentError 4 (deadline exceeded) once the clock reads its start plus 60 s, token
// requests and the second attempt included (`answerTimedOut` when the call was out and the
// channel held a connection to the server then); any other failing status throws CloudDocumentError
// with that status; answers adding up to more than the client's bound end the read with 8
// (resource exhausted); a cancelled `cancellation` cancels the call and throws
// runtime::CancellationError. Reads run concurrently and keep what they need: the client may go
// before they end. Main thread only.
class CloudDocumentClient {
public:
    static constexpr double kReadTimeoutMilliseconds = 60000;
    // What one read may receive in all. Documents hold at most 1 MiB, so even a page of 101
    // documents that large fits.
    static constexpr std::size_t kDefaultMaxReadBytes = 128 * 1024 * 1024;

    // Reads the project's database (`config.projectId`, `config.databaseId`) at the configured
    // "documents" endpoint, else at the production service (connectCloudDocuments). `clock` must
    // outlive every read and never step (MonotonicClock in the application).
    CloudDocumentClient(const CloudConfig& config, CloudDocumentCredentials credentials,
                        runtime::Clock& clock, std::size_t maxReadBytes = kDefaultMaxReadBytes);
    ~CloudDocumentClient();
    CloudDocumentClient(const CloudDocumentClient&) = delete;
    CloudDocumentClient& operator=(const CloudDocumentClient&) = delete;

    // "projects/<projectId>/databases/<databaseId>".
    [[nodiscard]] const std::string& databaseName() const;
    [[nodiscard]] runtime::Clock& clock() const;
    [[nodiscard]] std::size_t maxReadBytes() const;
    // Whether the channel holds a connection to the server now: a wait for the server that runs
    // out while it does is a slow server, not one out of reach.
    [[nodiscard]] bool holdsServerConnection() const;

    // The documents `query` finds in `parent` ("<database>/documents", possibly followed by the
    // path of a document), in the order the server sends them (RunQuery).
    [[nodiscard]] QCoro::Task<std::vector<std::shared_ptr<const google::firestore::v1::Document>>>
    runQuery(std::string parent, google::firestore::v1::StructuredQuery query,
             runtime::CancellationToken cancellation = {}) const;

    // The document named `documentName` (a full resource name), read in a new read-only
    // transaction of one attempt (BatchGetDocuments with new_transaction.read_only). An answer that
    // names neither the document found nor it missing throws CloudDocumentError 13 (internal).
    [[nodiscard]] QCoro::Task<CloudDocumentRead> getDocumentInReadOnlyTransaction(
        std::string documentName, runtime::CancellationToken cancellation = {}) const;

    // The document named `documentName`, read once outside any transaction (BatchGetDocuments
    // alone); answers as getDocumentInReadOnlyTransaction.
    [[nodiscard]] QCoro::Task<CloudDocumentRead> getDocument(
        std::string documentName, runtime::CancellationToken cancellation = {}) const;

    // One Listen stream that adds `target` and hands every response to `onResponse` on the main
    // thread, in order, until the stream ends; then answers how it ended. The next response is
    // read only once `onResponse` has returned, so a busy main thread holds the stream back
    // instead of queueing what it cannot apply yet. The metadata is the
    // reads' (the token asked for with `forceRefresh`); a token that cannot be had throws as for
    // reads. No deadline: a listener lives until it is cancelled. A cancelled `cancellation`
    // cancels the call and throws runtime::CancellationError; no response reaches `onResponse`
    // after that.
    [[nodiscard]] QCoro::Task<CloudListenEnd> listen(
        google::firestore::v1::Target target, bool forceRefresh,
        std::function<void(const google::firestore::v1::ListenResponse&)> onResponse,
        runtime::CancellationToken cancellation) const;

    struct State;

private:
    [[nodiscard]] QCoro::Task<CloudDocumentRead> batchGetDocument(
        std::string documentName, bool inReadOnlyTransaction,
        runtime::CancellationToken cancellation) const;

    std::shared_ptr<const State> state_;
};

}  // namespace quorla::firebase_adapters
