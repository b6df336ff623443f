/*
 * Ties the lifetime of the HTTP listener to that of the protocol server that answers its requests.
 * start() brings up the protocol server before the port opens, and undoes this if listening fails.
 * Because start() suspends while the listener comes up, stop() can run in between; the generation
 * counter lets the resumed start notice that and unwind. A stopped server cannot be started again.
 */
#include "LocalMCP/LocalMCPServer.h"

#include <exception>
#include <utility>

#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"
#include "Runtime/CancellationError.h"

namespace quorla::local_mcp {

std::shared_ptr<LocalMCPServer> LocalMCPServer::create(
    std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> tools,
    LocalMCPProtocolServer::ResponseByteLimit responseByteLimit,
    LocalMCPToolDispatcher::CallTool callTool, std::shared_ptr<runtime::Clock> clock) {
    return std::shared_ptr<LocalMCPServer>(new LocalMCPServer(
        LocalMCPLoopbackHTTPListener::create(port, kConnectionTimeout, std::move(clock)),
        LocalMCPProtocolServer::create(port, tools, std::move(responseByteLimit),
                                       std::move(callTool))));
}

LocalMCPServer::LocalMCPServer(std::shared_ptr<LocalMCPLoopbackHTTPListener> listener,
                               std::shared_ptr<LocalMCPProtocolServer> protocolServer)
    : listener_(std::move(listener)), protocolServer_(std::move(protocolServer)) {}

LocalMCPServer::~LocalMCPServer() {
    stop();
}

QCoro::Task<void> LocalMCPServer::start() {
    if (stopped_) {
        throw runtime::CancellationError();
    }
    if (running_ || starting_) {
        co_return;
    }
    // Holds the server until the coroutine ends, so a caller dropping its last reference during
    // the await does not destroy the members used afterwards.
    const auto self = shared_from_this();
    starting_ = true;
    const std::uint64_t generation = generation_;
    try {
        protocolServer_->start();
    } catch (...) {
        starting_ = false;
        throw;
    }
    // Named first: g++ 12 corrupts a capturing lambda written inside an await.
    LocalMCPLoopbackHTTPListener::Handler handler =
        [protocolServer = protocolServer_](
            LocalMCPHTTPRequest request,
            runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
        // The lambda shares ownership of the protocol server only, so the listener's handler does
        // not keep alive the object that owns the listener.
        auto response = co_await protocolServer->handle(std::move(request), std::move(token));
        co_return response;
    };
    std::exception_ptr failure;
    try {
        auto listening = listener_->start(std::move(handler));
        co_await std::move(listening);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        protocolServer_->stop();
        starting_ = false;
        std::rethrow_exception(failure);
    }
    // A start that read generation 0 finds 1 here if stop() ran during the await. The listener
    // came up regardless, so both halves are stopped again.
    if (generation != generation_) {
        listener_->stop();
        protocolServer_->stop();
        starting_ = false;
        throw runtime::CancellationError();
    }
    running_ = true;
    starting_ = false;
}

void LocalMCPServer::stop() {
    stopped_ = true;
    ++generation_;
    listener_->stop();
    protocolServer_->stop();
    running_ = false;
}

}  // namespace quorla::local_mcp
