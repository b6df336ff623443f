// The transport over our document client.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"

namespace quorla::firebase_adapters {

class CloudDocumentClient;

// Every reference and query it opens shares `firestore`, the process's one client. Reads classify
// the client's failures with syncError and throw the FirestoreSyncError (all but
// readDocumentFromServer, which passes them on as they are); a path that names no
// document (or no collection) throws syncFailed before anything is sent. Cancellation is thrown
// as runtime::CancellationError, unclassified.
class FirebaseFirestoreSyncTransport final : public FirestoreSyncTransport {
public:
    explicit FirebaseFirestoreSyncTransport(std::shared_ptr<const CloudDocumentClient> firestore);

    [[nodiscard]] std::unique_ptr<FirestoreSyncDocumentReference> document(
        std::string path) const override;
    [[nodiscard]] std::unique_ptr<FirestoreSyncQuery> collection(std::string path) const override;
    // The client's channel: up while it holds a connection to the server.
    [[nodiscard]] std::function<bool()> serverConnection() const override;

private:
    std::shared_ptr<const CloudDocumentClient> firestore_;
};

}  // namespace quorla::firebase_adapters
