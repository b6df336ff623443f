// A plain HTTP/1.1 server on 127.0.0.1 for clients that speak JSON over HTTP: it records every
// request and answers each with the response scripted for its path, else the one for every path.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace quorla::rpc {

struct StubHttpResponse {
    int status = 200;
    // Sent as given, in order; "content-length" is added from the body (and the streamed bytes)
    // unless listed here or `withoutLength` is set.
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // Reads the request and never answers.
    bool hang = false;
    // Sends the status line and headers, then nothing more, keeping the connection open; the
    // test may then send more (`sendOnHeldAnswers`).
    bool hangAfterHeaders = false;
    // Zero bytes sent after `body`, a chunk at a time as the client takes them, so an answer can
    // be larger than what the test holds.
    std::uint64_t streamedZeroBytes = 0;
    // No "content-length": the body ends when the server closes the connection.
    bool withoutLength = false;
};

struct StubHttpRequest {
    std::string method;
    std::string path;
    // Names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

// Runs on the calling thread's event loop; serves while the loop runs. Throws std::runtime_error
// when it cannot listen, so a test without its server fails.
class StubHttpServer {
public:
    StubHttpServer();
    ~StubHttpServer();
    StubHttpServer(const StubHttpServer&) = delete;
    StubHttpServer& operator=(const StubHttpServer&) = delete;

    // "http://127.0.0.1:<port>".
    [[nodiscard]] std::string origin() const;

    // The answer to every later request whose path has no answer of its own.
    void respondWith(StubHttpResponse response);

    // The answer to every later request for `path` (compared exactly, query included).
    void respondTo(std::string path, StubHttpResponse response);

    // Every complete request received so far, in order.
    [[nodiscard]] const std::vector<StubHttpRequest>& requests() const;

    // The bytes of answers handed to the system so far, headers included.
    [[nodiscard]] std::uint64_t bytesSent() const;

    // Writes `bytes` on every open connection answered `hangAfterHeaders`, still holding it.
    void sendOnHeldAnswers(std::string_view bytes);

    // The script and the record, shared with the connections.
    struct State {
        StubHttpResponse response;
        std::map<std::string, StubHttpResponse> responsesByPath;
        std::vector<StubHttpRequest> requests;
        std::uint64_t bytesSent = 0;
        std::vector<QPointer<QTcpSocket>> heldAnswers;
    };

private:
    std::unique_ptr<QTcpServer> server_;
    std::shared_ptr<State> state_;
};

}  // namespace quorla::rpc
