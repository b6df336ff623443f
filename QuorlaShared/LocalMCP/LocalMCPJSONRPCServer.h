// Our JSON-RPC 2.0 method router over the stateless transport: each request runs its method's
// handler in its own task and answers through the transport.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "LocalMCP/LocalMCPJSONRPCMessage.h"
#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"
#include "Runtime/Cancellation.h"

namespace quorla::local_mcp {

// What a handler knows of the request beside its params.
struct LocalMCPJSONRPCRequestContext {
    // The HTTP body the request came in, as the transport received it.
    std::string rawBody;
    nlohmann::json id;
};

// A method's result as its JSON text: encoded once when made from a value, or shared as it is, so a
// result that never changes (the tool catalogue) goes into each answer without being built again.
class LocalMCPJSONRPCResult {
public:
    // Implicit, so that a handler returns its value as it is.
    LocalMCPJSONRPCResult(const nlohmann::json& value);
    // `text` holds one JSON value.
    explicit LocalMCPJSONRPCResult(std::shared_ptr<const std::string> text);

    [[nodiscard]] const std::string& text() const { return *text_; }

private:
    std::shared_ptr<const std::string> text_;
};

// Main thread only.
class LocalMCPJSONRPCServer : public std::enable_shared_from_this<LocalMCPJSONRPCServer> {
public:
    // Returns the result; a thrown LocalMCPJSONRPCError is answered as it is, CancellationError as
    // -32603 "Request cancelled", anything else as -32603 "Internal error".
    using MethodHandler = std::function<QCoro::Task<LocalMCPJSONRPCResult>(
        nlohmann::json params, LocalMCPJSONRPCRequestContext context,
        runtime::CancellationToken token)>;

    [[nodiscard]] static std::shared_ptr<LocalMCPJSONRPCServer> create();

    // Replaces a handler of the same name. "ping" answers {} unless replaced; any other method
    // without a handler gets -32601 "Method not found".
    void registerMethod(std::string name, MethodHandler handler);

    // Receives the transport's messages until stop().
    void start(std::shared_ptr<LocalMCPStatelessHTTPTransport> transport);

    // Cancels the running requests and answers every waiting one with -32603 "Server stopped".
    void stop();

private:
    LocalMCPJSONRPCServer() = default;

    void receive(const nlohmann::json& message, const std::string& rawBody);
    static QCoro::Task<void> run(std::weak_ptr<LocalMCPJSONRPCServer> server,
                                 std::shared_ptr<LocalMCPStatelessHTTPTransport> transport,
                                 MethodHandler handler, nlohmann::json params,
                                 LocalMCPJSONRPCRequestContext context, std::string key,
                                 std::uint64_t sequence, runtime::CancellationToken token);

    struct Running {
        std::uint64_t sequence;
        runtime::CancellationSource cancellation;
    };

    std::map<std::string, MethodHandler> methods_;
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport_;
    // By the id's JSON text, as "notifications/cancelled" names them.
    std::map<std::string, Running> running_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace quorla::local_mcp
