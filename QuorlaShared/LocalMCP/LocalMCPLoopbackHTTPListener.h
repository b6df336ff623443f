// The local MCP server's network edge: one HTTP/1.1 request per connection on 127.0.0.1, handed
// to its owner's handler, answered and closed, under fixed limits and a per-connection deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

#include "LocalMCP/LocalMCPHTTPMessage.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

class QTcpServer;

namespace quorla::local_mcp {

// Main thread only. Malformed requests get 400 and requests without an answer within the timeout
// get 408, both from the listener itself; every answer closes its connection. Every open
// connection is read at once, so slow senders hold no handler slot; complete requests beyond the
// slots wait for one in arrival order, under their own deadline. No client may hold the endpoint:
// a connection beyond the open ones takes the place of the oldest whose request is unfinished
// (closed without an answer), and gets 503 with "Retry-After" when every one holds a whole
// request.
class LocalMCPLoopbackHTTPListener
    : public std::enable_shared_from_this<LocalMCPLoopbackHTTPListener> {
public:
    // Called once per well-formed request, for at most kMaximumHandledRequests at a time. The
    // token is cancelled by the connection's deadline and by stop(); an answer after that is
    // dropped.
    using Handler = std::function<QCoro::Task<LocalMCPHTTPResponse>(LocalMCPHTTPRequest,
                                                                    runtime::CancellationToken)>;

    // Requests whose handler runs or whose answer is being written at the same time.
    static constexpr std::size_t kMaximumHandledRequests = 4;
    // More connections held open beside those, read at once and then waiting for a slot.
    static constexpr std::size_t kMaximumQueuedConnections = 16;
    // What a connection refused for want of room is told to wait: a slot passes on as soon as an
    // answer is written, well within one deadline.
    static constexpr int kRetryAfterSeconds = 1;

    // Starts nothing. `clock` runs the deadlines and must never step (MonotonicClock).
    [[nodiscard]] static std::shared_ptr<LocalMCPLoopbackHTTPListener> create(
        std::uint16_t port, std::chrono::milliseconds timeout,
        std::shared_ptr<runtime::Clock> clock);

    ~LocalMCPLoopbackHTTPListener();
    LocalMCPLoopbackHTTPListener(const LocalMCPLoopbackHTTPListener&) = delete;
    LocalMCPLoopbackHTTPListener& operator=(const LocalMCPLoopbackHTTPListener&) = delete;

    // Listens and returns on a later turn of the loop, once ready. Throws alreadyListening while a
    // start or a run is under way; portUnavailable for port 0 or a port taken on 127.0.0.1 or
    // 0.0.0.0; CancellationError when stop() or `token` comes first, which leaves it stopped.
    QCoro::Task<void> start(Handler handler, runtime::CancellationToken token = {});

    // Closes the port and every open connection without an answer and cancels their handlers.
    // Safe in any state, any number of times; afterwards start() may run again.
    void stop();

    // The connections accepted and not yet closed.
    [[nodiscard]] std::size_t connectionCount() const { return connections_.size(); }

private:
    struct Connection;

    LocalMCPLoopbackHTTPListener(std::uint16_t port, std::chrono::milliseconds timeout,
                                 std::shared_ptr<runtime::Clock> clock);

    void becomeReady(std::uint64_t generation);
    void accept(int descriptor, std::uint64_t generation);
    // Closes the connection accepted first of those whose request is still arriving, without an
    // answer; false when every one holds a whole request.
    bool dropOldestUnfinished();
    // A handler slot for the connection: none when one was free and is now its, otherwise the
    // promise settled when one passes to it.
    std::optional<runtime::Promise<void>> takeSlot(std::uint64_t id);
    // Gives the slot of a connection leaving to the first one waiting, or frees it.
    void releaseSlot(Connection& leaving);
    // The connection's entry, marked as answering; null when its deadline or stop() came first.
    std::shared_ptr<Connection> beginResponse(std::uint64_t id);
    // Removes the entry; false when it was no longer there.
    bool finishResponse(std::uint64_t id);
    // Removes the entry and cancels its operation. Returns the connection when it still needs its
    // 408; an entry already answering is closed at once.
    std::shared_ptr<Connection> expire(std::uint64_t id);

    // The operation of one connection: reads the request, runs the handler, answers.
    static QCoro::Task<void> serve(std::weak_ptr<LocalMCPLoopbackHTTPListener> listener,
                                   std::shared_ptr<Connection> connection, Handler handler,
                                   std::uint64_t id, runtime::CancellationToken token);
    // Makes the deadline watch wake by `untilMilliseconds`, starting it when none runs.
    void watchDeadline(double untilMilliseconds);
    // Expires every connection whose deadline has passed. Returns the earliest deadline still
    // ahead; none once no connection is open, which ends the watch.
    std::optional<double> expireDue();
    // One sleep for every connection's deadline, so a request that ends in time costs no timer
    // and no cancellation.
    static QCoro::Task<void> watchDeadlines(std::weak_ptr<LocalMCPLoopbackHTTPListener> listener,
                                            std::shared_ptr<runtime::Clock> clock,
                                            double untilMilliseconds,
                                            runtime::CancellationToken token);
    // Answers 408 and closes.
    static QCoro::Task<void> answerTimeout(std::shared_ptr<Connection> connection);

    struct ServerDeleter {
        void operator()(QTcpServer* server) const;
    };

    std::uint16_t port_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<runtime::Clock> clock_;
    std::unique_ptr<QTcpServer, ServerDeleter> server_;
    Handler handler_;
    // A new run's identity: callbacks and tasks of an earlier one compare it and change nothing.
    std::uint64_t generation_ = 0;
    std::optional<runtime::Promise<void>> readiness_;
    std::uint64_t nextConnectionID_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Connection>> connections_;
    // The running deadline watch and the reading it sleeps until.
    std::optional<runtime::TaskHandle<void>> deadlineWatch_;
    double watchedUntil_ = 0;
    std::size_t slotsTaken_ = 0;
    // Connections with a complete request, in arrival order, and how each is told its turn came.
    std::deque<std::pair<std::uint64_t, runtime::Promise<void>>> slotWaiters_;
};

}  // namespace quorla::local_mcp
