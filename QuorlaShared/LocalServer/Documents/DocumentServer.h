// The gRPC server of the documents on 127.0.0.1, serving the document database's public API.
#pragma once

#include <cstdint>
#include <memory>

namespace grpc {
class Server;
class Service;
}  // namespace grpc

namespace quorla::local_server {

// Listens on 127.0.0.1:`port` (any free port for 0) with `service`, which must outlive it. The
// port is never shared with another process (SO_REUSEPORT is off). Throws std::runtime_error when
// the port cannot be had.
class DocumentServer {
public:
    DocumentServer(std::uint16_t port, grpc::Service& service);
    ~DocumentServer();
    DocumentServer(const DocumentServer&) = delete;
    DocumentServer& operator=(const DocumentServer&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }

    // Stops taking calls and waits for the running ones to end; calls still open after a short
    // grace are cancelled. Safe to call more than once.
    void shutdown();

private:
    std::unique_ptr<grpc::Server> server_;
    std::uint16_t port_ = 0;
};

}  // namespace quorla::local_server
