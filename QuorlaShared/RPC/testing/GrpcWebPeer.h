// The gRPC-Web server the RPC tests call: a Node process serving the contract's service on
// 127.0.0.1, whose answers each test scripts and which records what it received.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RPCContract/ErrorDetails.h"

class QProcess;

namespace google::protobuf {
class MessageLite;
}

namespace quorla::rpc {

// How the server answers a method: as JSON text in the peer's own format.
struct PeerBehaviour {
    std::string json;

    // Answers with `response`.
    [[nodiscard]] static PeerBehaviour answer(const google::protobuf::MessageLite& response);
    // Fails with status `code`, `message` and the details, sent in "grpc-status-details-bin".
    [[nodiscard]] static PeerBehaviour error(
        int code, const std::string& message,
        const std::vector<rpc_contract::ErrorDetailPayload>& details = {});
    // Answers with the status in the HTTP headers and an empty body.
    [[nodiscard]] static PeerBehaviour trailersOnly(int code, const std::string& message);
    // Never answers; ends when the client goes away.
    [[nodiscard]] static PeerBehaviour hang();
    // Answers a task or list push with every mutation applied and no projection change, each
    // result under its mutation's operation id, in the request's order.
    [[nodiscard]] static PeerBehaviour acknowledgeAll();
    // The first call of the method since the script gets the first behaviour, the next the
    // second, and so on; the last repeats. Not of trailersOnly.
    [[nodiscard]] static PeerBehaviour sequence(const std::vector<PeerBehaviour>& behaviours);
};

// One request the server received: its path, headers (names in lower case) and message bytes.
struct PeerCall {
    std::string path;
    std::map<std::string, std::string> headers;
    std::string request;
};

// Starts the server (on a free port) and stops it again. Blocks only while starting and while a
// command is answered, never during calls.
class GrpcWebPeer {
public:
    GrpcWebPeer();
    ~GrpcWebPeer();
    GrpcWebPeer(const GrpcWebPeer&) = delete;
    GrpcWebPeer& operator=(const GrpcWebPeer&) = delete;

    // "http://127.0.0.1:<port>".
    [[nodiscard]] const std::string& host() const noexcept { return host_; }

    // Replaces every behaviour; "*" answers the methods not named. Unscripted methods hang.
    void script(const std::map<std::string, PeerBehaviour>& behaviours);

    // The calls received since the last take, in order.
    [[nodiscard]] std::vector<PeerCall> takeCalls();

    // The TCP connections the server accepted since it started.
    [[nodiscard]] std::size_t connections();

    // Runs the event loop until `count` calls have arrived since the last take; false when they
    // did not within a few seconds.
    [[nodiscard]] bool awaitCalls(std::size_t count);

private:
    std::string command(const std::string& line);
    void readNotices();

    std::unique_ptr<QProcess> process_;
    std::string host_;
    std::size_t callsSinceTake_ = 0;
};

// Starts a peer for a test suite, or answers null with the reason in `failure`. A suite set-up
// that throws only skips the suite's tests, so fixtures keep the reason and fail each test's
// set-up with it instead.
[[nodiscard]] std::unique_ptr<GrpcWebPeer> startGrpcWebPeer(std::string& failure);

}  // namespace quorla::rpc
