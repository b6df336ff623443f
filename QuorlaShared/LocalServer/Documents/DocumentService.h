// The document database's service as this server answers it, from its store: BatchGetDocuments,
// RunQuery and Listen; every other method of the published service is UNIMPLEMENTED.
#pragma once

#include <cstddef>
#include <memory>

namespace grpc {
class Service;
}

namespace quorla::local_server {

class IdentityService;
class ServerClock;
class ServerStore;
struct LocalServerSettings;

// Every call needs an ID token of this server (16 otherwise) and reads only what the read rules
// let its caller read (7 otherwise). While it lives it is the store's commit observer, feeding the
// listeners. Its calls run on gRPC's threads.
class DocumentService {
public:
    DocumentService(ServerStore& store, const IdentityService& identity, const ServerClock& clock,
                    const LocalServerSettings& settings);
    ~DocumentService();
    DocumentService(const DocumentService&) = delete;
    DocumentService& operator=(const DocumentService&) = delete;

    [[nodiscard]] grpc::Service& service();

    // Refuses new listeners and ends the open ones with 14 (unavailable).
    void closeStreams();

    // The listeners open now.
    [[nodiscard]] std::size_t openStreams() const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

}  // namespace quorla::local_server
