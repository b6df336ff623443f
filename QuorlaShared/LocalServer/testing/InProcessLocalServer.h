// A local server inside the test process, on ports of its own, over a temporary data folder, with
// clocks the test moves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QTemporaryDir>

#include "LocalServer/LocalServer.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Runtime/OwnedDescriptor.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_server::testing {

// The settings' data folder defaults to "<temporary folder>/data" and its ports to free ones.
// Main thread only; its HTTP side runs on the test's event loop.
class InProcessLocalServer {
public:
    explicit InProcessLocalServer(LocalServerSettings settings = {});
    ~InProcessLocalServer();
    InProcessLocalServer(const InProcessLocalServer&) = delete;
    InProcessLocalServer& operator=(const InProcessLocalServer&) = delete;

    [[nodiscard]] LocalServer& server() { return *server_; }
    [[nodiscard]] ServerStore& store() { return server_->store(); }
    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] std::uint16_t documentsPort() const { return documentsPort_; }
    [[nodiscard]] std::uint16_t assetsPort() const { return assetsPort_; }
    [[nodiscard]] const std::filesystem::path& dataFolder() const { return settings_.dataFolder; }
    [[nodiscard]] SettableServerClock& clock() { return clock_; }
    [[nodiscard]] runtime::FakeClock& deadlines() { return deadlines_; }

    // Stops the server. Its ports stay bound without a listener, so a connection to them is
    // refused and no other socket of this machine's namespace is given them meanwhile (the
    // kernel hands out free ports of that range to every outgoing connection).
    void stop();
    // Stops it and starts it again on the same folder and ports.
    void restart();

private:
    void start();

    QTemporaryDir folder_;
    LocalServerSettings settings_;
    SettableServerClock clock_;
    runtime::FakeClock deadlines_;
    std::unique_ptr<LocalServer> server_;
    std::uint16_t port_ = 0;
    std::uint16_t documentsPort_ = 0;
    std::uint16_t assetsPort_ = 0;
    std::vector<std::unique_ptr<runtime::OwnedDescriptor>> heldPorts_;
};

}  // namespace quorla::local_server::testing
