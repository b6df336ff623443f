// The server's HTTP/1.1 listener on 127.0.0.1: persistent connections, one request at a time
// each, answered by a handler on the main thread, under fixed limits and an idle deadline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "LocalServer/Wire/HttpMessage.h"

class QTcpServer;

namespace quorla::runtime {
class Clock;
}

namespace quorla::local_server {

// Main thread only. The listener answers by itself, without calling the handler: 403 to a request
// carrying an "Origin" header (no web page may call a loopback server), 421 to one whose "Host" is
// not exactly "127.0.0.1:<port>" (a name that resolves here is not this server's), 400, 431 and
// 501 to heads it cannot read, 413 to a body above its limit, and 408 to a request left
// unfinished when its connection's deadline passes; each of these closes the connection. A
// connection idle for the deadline is closed without an answer.
class LoopbackHttpListener {
public:
    using Handler = std::function<HttpResponse(HttpRequest&&)>;
    // Decides a head before its body is read: the body limit of that request, or the answer it
    // gets at once (the connection then closes, its body unread).
    using HeadCheck = std::function<std::expected<std::size_t, HttpResponse>(
        const HttpRequest& head, std::size_t contentLength)>;

    struct Limits {
        std::size_t maxHeadBytes = 32 * 1024;
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
        // Connections beyond this are closed at once, without an answer.
        std::size_t maxConnections = 64;
        double idleMilliseconds = 60'000;
    };

    // `clock` runs the deadlines and must outlive the listener (MonotonicClock in the program).
    LoopbackHttpListener(Handler handler, runtime::Clock& clock, Limits limits);
    ~LoopbackHttpListener();
    LoopbackHttpListener(const LoopbackHttpListener&) = delete;
    LoopbackHttpListener& operator=(const LoopbackHttpListener&) = delete;

    // Replaces the head check; without one every body may have `maxBodyBytes`.
    void setHeadCheck(HeadCheck check) { headCheck_ = std::move(check); }

    // Listens on 127.0.0.1:`port`, any free port for 0. Throws std::runtime_error when the port
    // cannot be had.
    void listen(std::uint16_t port);
    // The port listened on, 0 before listen().
    [[nodiscard]] std::uint16_t port() const;
    // Stops listening and closes every connection; answers already written are sent first.
    void close();

    [[nodiscard]] std::size_t connectionCount() const { return connections_.size(); }
    // Connections whose next request has begun to arrive but is not complete.
    [[nodiscard]] std::size_t partialRequestCount() const;

private:
    struct Connection;

    void accept();
    void receive(std::uint64_t id);
    // Answers what the buffer holds in full; false when the connection ended.
    bool serveBuffered(Connection& connection);
    void answer(Connection& connection, const HttpResponse& response);
    void drop(std::uint64_t id);
    void armDeadline(Connection& connection);

    Handler handler_;
    HeadCheck headCheck_;
    runtime::Clock& clock_;
    Limits limits_;
    std::unique_ptr<QTcpServer> server_;
    std::uint64_t nextConnection_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    // Deadline tasks hold it weakly: one that wakes after the listener went does nothing.
    std::shared_ptr<LoopbackHttpListener*> self_;
};

}  // namespace quorla::local_server
