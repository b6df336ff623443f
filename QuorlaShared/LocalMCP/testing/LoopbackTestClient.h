// A raw TCP client of the loopback listener for tests: exact bytes out, every byte back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTcpSocket;

namespace quorla::local_mcp {

// A port on 127.0.0.1 that was free a moment ago.
[[nodiscard]] std::uint16_t freeLoopbackPort();

// The bytes of a JSON-RPC POST of `body` to the server's endpoint on `port`, as a client that
// takes either answer form sends it.
[[nodiscard]] std::string mcpPostRequest(std::uint16_t port, std::string_view body);

// Sends `request` on `clients` connections opened together and returns what each read until the
// server closed it, in order; none when a connection or an answer did not come.
[[nodiscard]] std::optional<std::vector<std::string>> exchangeConcurrently(std::uint16_t port,
                                                                           std::string_view request,
                                                                           std::size_t clients);

// Main thread; the event loop runs inside the calls that wait, each of which answers whether what
// it waited for happened, for the test to assert.
class LoopbackTestClient {
public:
    explicit LoopbackTestClient(std::uint16_t port);
    ~LoopbackTestClient();
    LoopbackTestClient(const LoopbackTestClient&) = delete;
    LoopbackTestClient& operator=(const LoopbackTestClient&) = delete;

    [[nodiscard]] bool waitUntilConnected();

    // Hands `bytes` to the system, then lets the loop take in what has arrived, so a server on the
    // same loop has read them when it returns.
    void send(std::string_view bytes);

    // Runs the loop until the server has closed the connection.
    [[nodiscard]] bool waitUntilClosed();

    [[nodiscard]] bool isClosed() const;

    // Everything received so far.
    [[nodiscard]] std::string received();

    // Closes from this side.
    void close();

    // Ends this side's stream and keeps reading, as a client that shuts down its sending side.
    void halfClose();

private:
    std::unique_ptr<QTcpSocket> socket_;
    std::string received_;
};

}  // namespace quorla::local_mcp
