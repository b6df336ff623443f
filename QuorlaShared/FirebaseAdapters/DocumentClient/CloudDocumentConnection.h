// The channel and stub every call of the document client goes through. This header brings in the
// gRPC headers: only the module's sources that make calls include it.
#pragma once

#include <memory>
#include <optional>

#include <grpcpp/channel.h>

#include "FirebaseAdapters/Config/CloudEndpoint.h"
#include "google/firestore/v1/firestore.grpc.pb.h"

namespace quorla::firebase_adapters {

// Shared by the client and each call it started, so a call outlives the client.
struct CloudDocumentConnection {
    std::shared_ptr<grpc::Channel> channel;
    std::unique_ptr<google::firestore::v1::Firestore::Stub> stub;
};

// Whether the channel holds a connection to the server now (gRPC's ready state).
[[nodiscard]] bool holdsServerConnection(const CloudDocumentConnection& connection);

// The connection to `endpoint`, or to the production service when there is none: one per target
// for the life of the process, shared by every client and call. An https endpoint
// and the production service are reached over TLS; a plain (http) endpoint, which the
// configuration accepts only for loopback hosts, without TLS and never through a proxy, so the
// token it carries stays on this machine. Messages larger than 4 MiB are refused as they arrive.
[[nodiscard]] std::shared_ptr<const CloudDocumentConnection> connectCloudDocuments(
    const std::optional<CloudEndpoint>& endpoint);

}  // namespace quorla::firebase_adapters
