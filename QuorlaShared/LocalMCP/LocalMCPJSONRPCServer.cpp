/*
 * Routes each JSON-RPC message from the transport to the handler registered for its method and
 * sends the answer back. start() connects receive(), which records a request in running_ and
 * starts run(); run() awaits the handler, removes the record and sends the text. A cancel
 * notification or stop() reaches a run only through its cancellation source in running_, and a
 * cancelled run sends nothing.
 */
#include "LocalMCP/LocalMCPJSONRPCServer.h"

#include <exception>
#include <utility>

#include "Runtime/CancellationError.h"

namespace quorla::local_mcp {

LocalMCPJSONRPCResult::LocalMCPJSONRPCResult(const nlohmann::json& value)
    : text_(std::make_shared<const std::string>(encodeJSONRPC(value))) {}

// The pointer must not be null, as text() dereferences it unchecked.
LocalMCPJSONRPCResult::LocalMCPJSONRPCResult(std::shared_ptr<const std::string> text)
    : text_(std::move(text)) {}

std::shared_ptr<LocalMCPJSONRPCServer> LocalMCPJSONRPCServer::create() {
    // The constructor is private, which rules out make_shared; shared ownership is required
    // because start() and receive() call weak_from_this().
    auto server = std::shared_ptr<LocalMCPJSONRPCServer>(new LocalMCPJSONRPCServer());
    server->registerMethod("ping",
                           [](nlohmann::json, LocalMCPJSONRPCRequestContext,
                              runtime::CancellationToken) -> QCoro::Task<LocalMCPJSONRPCResult> {
                               co_return nlohmann::json::object();
                           });
    return server;
}

void LocalMCPJSONRPCServer::registerMethod(std::string name, MethodHandler handler) {
    // Runs already started hold their own copy of the handler, so replacing one affects only later
    // requests.
    methods_[std::move(name)] = std::move(handler);
}

void LocalMCPJSONRPCServer::start(std::shared_ptr<LocalMCPStatelessHTTPTransport> transport) {
    transport_ = std::move(transport);
    // The callback holds the server weakly: the server owns the transport, and a strong capture
    // stored there would keep both alive.
    transport_->connect(
        [weak = weak_from_this()](const nlohmann::json& message, const std::string& rawBody) {
            if (const auto self = weak.lock()) {
                self->receive(message, rawBody);
            }
        });
}

void LocalMCPJSONRPCServer::stop() {
    // The map is emptied before the first cancel, so a run that resumes during the loop finds no
    // entry and cannot change what is being iterated.
    for (const auto& [key, running] : std::exchange(running_, {})) {
        running.cancellation.cancel();
    }
    if (transport_) {
        transport_->stop();
    }
}

void LocalMCPJSONRPCServer::receive(const nlohmann::json& message, const std::string& rawBody) {
    const auto method = message.find("method");
    if (method == message.end() || !method->is_string()) {
        return;
    }
    // A message without "id" is a notification and gets no answer, even for an unknown method. An
    // "id" of null still counts as present.
    if (!message.contains("id")) {
        const auto params = message.find("params");
        if (*method == "notifications/cancelled" && params != message.end() &&
            params->is_object() && params->contains("requestId")) {
            // Encoding keeps ids of different types apart: the number 1 gives the key 1, the
            // string gives "1" with its quotes. The entry stays until the run itself removes it.
            if (const auto found = running_.find(encodeJSONRPC(params->at("requestId")));
                found != running_.end()) {
                found->second.cancellation.cancel();
            }
        }
        return;
    }

    const auto handler = methods_.find(method->get<std::string>());
    const nlohmann::json& id = message.at("id");
    if (handler == methods_.end()) {
        transport_->send(encodeJSONRPC(errorResponse(
            id, {.code = LocalMCPJSONRPCError::kMethodNotFound, .message = "Method not found"})));
        return;
    }
    const auto params = message.find("params");
    std::string key = encodeJSONRPC(id);
    // Tells apart runs that share an id. If id 7 arrives again while run 1 is active, run 2 takes
    // over the entry, and run 1 later sees sequence 2 and leaves it alone.
    const std::uint64_t sequence = ++nextSequence_;
    runtime::CancellationSource cancellation;
    running_.insert_or_assign(key, Running{.sequence = sequence, .cancellation = cancellation});
    // Started at once rather than on a later turn: its entry is already there for it to remove,
    // and an answer it gives at once is one the transport takes. The run frees itself at its end.
    [[maybe_unused]] auto started =
        run(weak_from_this(), transport_, handler->second,
            params == message.end() ? nlohmann::json::object() : *params,
            LocalMCPJSONRPCRequestContext{.rawBody = rawBody, .id = id}, std::move(key), sequence,
            cancellation.token());
}

// Parameters are taken by value because the coroutine outlives the message and body references of
// receive(). The server is held weakly, so a long handler does not keep it alive, while the
// transport is held strongly for the answer.
QCoro::Task<void> LocalMCPJSONRPCServer::run(
    std::weak_ptr<LocalMCPJSONRPCServer> server,
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport, MethodHandler handler,
    nlohmann::json params, LocalMCPJSONRPCRequestContext context, std::string key,
    std::uint64_t sequence, runtime::CancellationToken token) {
    std::string response;
    try {
        // Awaited apart: g++ 12 double-destroys what a braced initializer around an await holds.
        const auto result = co_await handler(std::move(params), context, token);
        response = resultResponse(context.id, result.text());
    } catch (const LocalMCPJSONRPCError& error) {
        response = encodeJSONRPC(errorResponse(context.id, error));
    } catch (const runtime::CancellationError&) {
        // Sent only when a handler throws this while its own token is not cancelled; otherwise the
        // check at the end drops the text.
        response =
            encodeJSONRPC(errorResponse(context.id, {.code = LocalMCPJSONRPCError::kInternalError,
                                                     .message = "Request cancelled"}));
    } catch (...) {
        response =
            encodeJSONRPC(errorResponse(context.id, {.code = LocalMCPJSONRPCError::kInternalError,
                                                     .message = "Internal error"}));
    }
    if (const auto self = server.lock()) {
        if (const auto found = self->running_.find(key);
            found != self->running_.end() && found->second.sequence == sequence) {
            self->running_.erase(found);
        }
    }
    // A request cancelled by its client is answered by the canceller, as MCP asks.
    if (!token.isCancelled()) {
        transport->send(response);
    }
}

}  // namespace quorla::local_mcp
