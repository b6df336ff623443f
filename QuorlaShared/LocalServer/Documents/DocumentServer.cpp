/*
 * Binds a gRPC server to loopback while constructing and stops it through shutdown(), which the
 * destructor also calls. The service is registered by address, and port() reports the port really
 * bound.
 */
#include "LocalServer/Documents/DocumentServer.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

namespace quorla::local_server {
namespace {

// Documents hold at most 1 MiB; requests are far smaller, answers are bounded by the client.
constexpr int kMaxMessageBytes = 4 * 1024 * 1024;
constexpr auto kShutdownGrace = std::chrono::seconds(2);

}  // namespace

DocumentServer::DocumentServer(std::uint16_t port, grpc::Service& service) {
    grpc::ServerBuilder builder;
    // Filled in by BuildAndStart: asking for port 0 leaves the choice to the system, and the
    // number chosen, say 50123, arrives here. It stays 0 when the bind fails, hence the second
    // half of the check below.
    int selected = 0;
    builder.AddListeningPort("127.0.0.1:" + std::to_string(port), grpc::InsecureServerCredentials(),
                             &selected);
    builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
    builder.SetMaxReceiveMessageSize(kMaxMessageBytes);
    builder.SetMaxSendMessageSize(kMaxMessageBytes);
    builder.RegisterService(&service);
    server_ = builder.BuildAndStart();
    if (!server_ || selected == 0) {
        server_.reset();
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 " for the documents");
    }
    port_ = static_cast<std::uint16_t>(selected);
}

DocumentServer::~DocumentServer() {
    shutdown();
}

void DocumentServer::shutdown() {
    if (server_) {
        // Shutdown takes an absolute deadline, after which calls still running are cancelled; Wait
        // then returns once the server has ended, so the reset destroys a stopped server. It also
        // makes a second call do nothing.
        server_->Shutdown(std::chrono::system_clock::now() + kShutdownGrace);
        server_->Wait();
        server_.reset();
    }
}

}  // namespace quorla::local_server
