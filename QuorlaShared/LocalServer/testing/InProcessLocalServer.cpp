/*
 * Runs a LocalServer in this process and keeps its three ports reserved while it is down. start()
 * records the ports the server got, stop() destroys it and binds idle sockets to them, and
 * restart() releases those sockets before starting on the same ports and folder.
 */
#include "LocalServer/testing/InProcessLocalServer.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace quorla::local_server::testing {

namespace {

// A socket bound to 127.0.0.1:`port` that does not listen; none when the port is taken already.
std::unique_ptr<runtime::OwnedDescriptor> holdPort(std::uint16_t port) {
    auto held = std::make_unique<runtime::OwnedDescriptor>(
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Beside the server's closed connections, which share its port until they have timed out.
    const int reuse = 1;
    ::setsockopt(held->get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(held->get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Not an error for stop(): it stores the null entry, and that port is simply not held.
        return nullptr;
    }
    return held;
}

}  // namespace

InProcessLocalServer::InProcessLocalServer(LocalServerSettings settings)
    : settings_(std::move(settings)) {
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder for the server");
    }
    if (settings_.dataFolder.empty()) {
        settings_.dataFolder = std::filesystem::path(folder_.path().toStdString()) / "data";
    }
    start();
}

InProcessLocalServer::~InProcessLocalServer() {
    // The server uses clock_ and deadlines_, so it goes before the remaining sleepers are
    // cancelled.
    stop();
    deadlines_.cancelSleepers();
}

void InProcessLocalServer::start() {
    server_ = std::make_unique<LocalServer>(settings_, clock_, deadlines_);
    port_ = server_->port();
    documentsPort_ = server_->documentsPort();
    assetsPort_ = server_->assetsPort();
}

void InProcessLocalServer::stop() {
    if (!server_) {
        return;
    }
    // The server's own sockets must close first, or the binds below would fail.
    server_.reset();
    for (const std::uint16_t port : {port_, documentsPort_, assetsPort_}) {
        heldPorts_.push_back(holdPort(port));
    }
}

void InProcessLocalServer::restart() {
    stop();
    heldPorts_.clear();
    // The settings may have asked for port 0; writing back the ports actually given makes start()
    // ask for the same ones.
    settings_.port = port_;
    settings_.documentsPort = documentsPort_;
    settings_.assetsPort = assetsPort_;
    start();
}

}  // namespace quorla::local_server::testing
