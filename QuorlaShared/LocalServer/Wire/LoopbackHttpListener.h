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
// carrying an "Origin" header (no web page may call a loopback server; only a head the own-origin
// check takes may carry exactly "http://127.0.0.1:<port>", a page of this server's own), 421 to one
// whose "Host" is not exactly "127.0.0.1:<port>" (a name that resolves here is not this server's),
// 400, 431 and 501 to heads it cannot read (400 at once for a line that ends in a bare LF, and for
// a request the peer's half-close cut short), 413 to a body above its limit, 503 to a body that
// the budget of all bodies cannot hold, and 408 to a request left unfinished when its deadline
// passes; each of these closes the connection. A head must arrive within `headMilliseconds` of its
// first byte, a body within `idleMilliseconds` of its head; a connection idle for
// `idleMilliseconds` is closed without an answer. A peer that ends its sending side still gets the
// answers to the requests it sent whole.
//
// Every local user can reach the port, so no client may hold what others need: when the
// connections are at their limit, a new one takes the place of the one idle the longest, or, when
// none is idle, of the one whose unfinished request has waited the longest (closed without an
// answer), and is answered 503 with "Retry-After" when every one is closing; a body that does not
// fit the budget closes the oldest unfinished bodies first.
class LoopbackHttpListener {
public:
    // Takes each request with the two ends of its connection.
    using Handler = std::function<HttpResponse(HttpRequest&&)>;
    // Decides a head before its body is read: the body limit of that request, or the answer it
    // gets at once (the connection then closes, its body unread).
    using HeadCheck = std::function<std::expected<std::size_t, HttpResponse>(
        const HttpRequest& head, std::size_t contentLength)>;

    struct Limits {
        std::size_t maxHeadBytes = 32 * 1024;
        std::size_t maxBodyBytes = 16 * 1024 * 1024;
        // The bodies of all connections held at once, each counted from its head on.
        std::size_t maxBufferedBodyBytes = 64 * 1024 * 1024;
        std::size_t maxConnections = 64;
        double headMilliseconds = 10'000;
        double idleMilliseconds = 60'000;
    };

    // `clock` runs the deadlines and must outlive the listener (MonotonicClock in the program).
    LoopbackHttpListener(Handler handler, runtime::Clock& clock, Limits limits);
    ~LoopbackHttpListener();
    LoopbackHttpListener(const LoopbackHttpListener&) = delete;
    LoopbackHttpListener& operator=(const LoopbackHttpListener&) = delete;

    // Replaces the head check; without one every body may have `maxBodyBytes`.
    void setHeadCheck(HeadCheck check) { headCheck_ = std::move(check); }
    // Whether a head may carry the listener's own origin; without one no Origin passes.
    using OwnOriginCheck = std::function<bool(const HttpRequest& head)>;
    void setOwnOriginCheck(OwnOriginCheck check) { ownOriginCheck_ = std::move(check); }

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
    // The body bytes counted against the budget now.
    [[nodiscard]] std::size_t bufferedBodyBytes() const { return bufferedBodyBytes_; }

    // What a connection refused for want of room is told to wait.
    static constexpr int kRetryAfterSeconds = 1;

private:
    struct Connection;

    void accept(int descriptor);
    // Reads what has arrived, answers what it completes and closes a connection that is done.
    void receive(std::uint64_t id);
    // Answers what the buffer holds in full; false when the connection ended.
    bool serveBuffered(Connection& connection);
    void answer(Connection& connection, const HttpResponse& response);
    // Answers a request refused after its head, which closes the connection once the rest of its
    // body has arrived.
    void refuseUnread(Connection& connection, const HttpResponse& response,
                      std::size_t contentLength);
    // Closes the connection once nothing of it is left to send or to read and drop; true when it
    // is gone.
    bool closeIfDone(Connection& connection);
    void drop(std::uint64_t id);
    void armDeadline(Connection& connection, double milliseconds);
    // Closes the connection idle the longest, else the one unfinished the longest; false when
    // every one is closing.
    bool dropOldest();
    // Counts `bytes` of body for `connection`, closing older unfinished bodies while the budget
    // cannot hold them; false when it cannot even so.
    bool reserveBody(Connection& connection, std::size_t bytes);

    Handler handler_;
    HeadCheck headCheck_;
    OwnOriginCheck ownOriginCheck_;
    runtime::Clock& clock_;
    Limits limits_;
    std::unique_ptr<QTcpServer> server_;
    std::uint64_t nextConnection_ = 0;
    // Orders the connections by when they last began waiting (accepted or answered).
    std::uint64_t activity_ = 0;
    std::size_t bufferedBodyBytes_ = 0;
    std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    // Deadline tasks hold it weakly: one that wakes after the listener went does nothing.
    std::shared_ptr<LoopbackHttpListener*> self_;
};

}  // namespace quorla::local_server
