// The document database's service as this server answers it, from its store: BatchGetDocuments,
// RunQuery and Listen; every other method of the published service is UNIMPLEMENTED.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // The port on 127.0.0.1 its calls come to, once the server listens there: who made a
    // listener's connection is looked up by it.
    void listensOn(std::uint16_t port);

    // Refuses new listeners and ends the open ones with 14 (unavailable).
    void closeStreams();

    // The listeners open now, and what they hold unsent together.
    [[nodiscard]] std::size_t openStreams() const;
    [[nodiscard]] std::size_t unsentBytes() const;

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation_;
};

}  // namespace quorla::local_server
