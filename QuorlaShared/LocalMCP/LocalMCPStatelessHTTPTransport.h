// The server side of MCP's stateless HTTP transport, JSON answers only: each POST carries one
// JSON-RPC message, and a request's HTTP answer waits for the server's response with its id.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "LocalMCP/LocalMCPHTTPMessage.h"
#include "LocalMCP/LocalMCPJSONRPCError.h"
#include "Runtime/Promise.h"

namespace quorla::local_mcp {

// The protocol versions the server speaks, the latest first.
inline constexpr std::array<std::string_view, 4> kSupportedProtocolVersions = {
    "2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};

struct LocalMCPTransportAccepted {
    std::map<std::string, std::string> headers;
    bool operator==(const LocalMCPTransportAccepted&) const = default;
};

struct LocalMCPTransportOk {
    std::map<std::string, std::string> headers;
    bool operator==(const LocalMCPTransportOk&) const = default;
};

struct LocalMCPTransportData {
    std::string body;
    std::map<std::string, std::string> headers;
    bool operator==(const LocalMCPTransportData&) const = default;
};

// Answered with the error object and "id": null.
struct LocalMCPTransportError {
    int status = 400;
    LocalMCPJSONRPCError error;
    std::optional<std::string> sessionID;
    std::map<std::string, std::string> headers;
    bool operator==(const LocalMCPTransportError&) const = default;
};

using LocalMCPTransportAnswer = std::variant<LocalMCPTransportAccepted, LocalMCPTransportOk,
                                             LocalMCPTransportData, LocalMCPTransportError>;

// Main thread only. Virtual so that tests can watch what reaches it.
class LocalMCPStatelessHTTPTransport {
public:
    // Receives each accepted message with the body it came in.
    using MessageHandler = std::function<void(const nlohmann::json&, const std::string&)>;

    LocalMCPStatelessHTTPTransport() = default;
    virtual ~LocalMCPStatelessHTTPTransport();
    LocalMCPStatelessHTTPTransport(const LocalMCPStatelessHTTPTransport&) = delete;
    LocalMCPStatelessHTTPTransport& operator=(const LocalMCPStatelessHTTPTransport&) = delete;

    // Until stop(), messages go to `handler`.
    void connect(MessageHandler handler);

    // Refuses, in order: an Accept without application/json, application/* or */* (406); a
    // Content-Type other than application/json (415); an unsupported "mcp-protocol-version"
    // (400); each -32600. Then a body that is no JSON (400 -32700) or no JSON-RPC message (400
    // -32600). A request waits for its response (an id already waiting: 400 -32600);
    // notifications and responses are Accepted.
    QCoro::Task<LocalMCPTransportAnswer> handleRequest(LocalMCPHTTPRequest request);

    // handleRequest for a caller that has parsed the body already: `message` is what
    // parseJSONRPC gives for it (for no body: for ""), so the body is not parsed again.
    virtual QCoro::Task<LocalMCPTransportAnswer> handleParsedRequest(LocalMCPHTTPRequest request,
                                                                     nlohmann::json message);

    // Hands a response to the request waiting under its id; true when one was.
    virtual bool send(std::string_view json);

    // Answers every waiting request with -32603 "Server stopped" and disconnects the handler;
    // later requests get the same.
    void stop();

private:
    MessageHandler handler_;
    // By the id's JSON text, so 1 and "1" differ.
    std::map<std::string, runtime::Promise<std::string>, std::less<>> waiting_;
};

}  // namespace quorla::local_mcp
