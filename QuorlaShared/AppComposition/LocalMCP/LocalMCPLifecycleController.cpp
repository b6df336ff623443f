/*
 * Builds the local MCP server around the call gate and turns its start and stop into a phase that
 * observers can follow. The start suspends while the server comes up, so a stop or the
 * controller's destruction can happen in between. A generation number and a guarded pointer tell
 * the resumed start whether its outcome still counts.
 */
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"

#include <optional>
#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "LocalMCP/LocalMCPServer.h"
#include "Runtime/Clock.h"

namespace quorla::app_composition {
namespace {

// The server's two functions hold the gate for as long as they run.
QCoro::Task<std::optional<std::int64_t>> gateResponseByteLimit(
    std::shared_ptr<LocalMCPCallGate> gate) {
    auto reading = gate->responseByteLimit();
    co_return co_await std::move(reading);
}

QCoro::Task<app_logic::LocalMCPToolResult> gateCall(std::shared_ptr<LocalMCPCallGate> gate,
                                                    std::string name, std::string arguments,
                                                    runtime::CancellationToken token) {
    auto calling = gate->call(std::move(name), std::move(arguments), std::move(token));
    co_return co_await std::move(calling);
}

}  // namespace

// Both callbacks capture the shared gate, so the server keeps it alive. The constructor is
// private, which rules out make_unique and explains the plain new.
std::unique_ptr<LocalMCPLifecycleController> LocalMCPLifecycleController::create(
    std::uint16_t port, std::shared_ptr<LocalMCPCallGate> gate,
    std::shared_ptr<runtime::Clock> clock) {
    auto server = local_mcp::LocalMCPServer::create(
        port, app_logic::LocalMCPTools::definitions(),
        [gate] { return gateResponseByteLimit(gate); },
        [gate](std::string name, std::string arguments, runtime::CancellationToken token) {
            return gateCall(gate, std::move(name), std::move(arguments), std::move(token));
        },
        std::move(clock));
    return std::unique_ptr<LocalMCPLifecycleController>(
        new LocalMCPLifecycleController(port, std::move(server)));
}

LocalMCPLifecycleController::LocalMCPLifecycleController(
    std::uint16_t port, std::shared_ptr<local_mcp::LocalMCPServer> server)
    : endpoint_(QStringLiteral("http://127.0.0.1:%1/mcp").arg(port)), server_(std::move(server)) {}

// A start still suspended holds its own reference to the server and finds its guarded pointer null
// when it resumes.
LocalMCPLifecycleController::~LocalMCPLifecycleController() {
    server_->stop();
}

void LocalMCPLifecycleController::setPhase(LocalMCPPhase phase) {
    if (phase_ != phase) {
        phase_ = phase;
        Q_EMIT phaseChanged();
    }
}

QCoro::Task<void> LocalMCPLifecycleController::start() {
    // A port conflict also fails the phase test, so a failed start is not retried. The flag is
    // needed as well, because after stop() the phase reads stopped again.
    if (phase_ != LocalMCPPhase::stopped || stopping_) {
        co_return;
    }
    // If this start takes 1 and stop() then raises the generation to 2, the resumed start sees 1
    // against 2 and leaves the phase alone.
    const std::uint64_t token = ++generation_;
    setPhase(LocalMCPPhase::starting);
    const QPointer self(this);
    // A local reference, because the member must not be touched after the suspension if the
    // controller is gone.
    const std::shared_ptr<local_mcp::LocalMCPServer> server = server_;
    bool started = true;
    try {
        auto starting = server->start();
        co_await std::move(starting);
    } catch (...) {
        // Whatever it was, the user sees the port as unavailable.
        started = false;
    }
    // The pointer is tested first, since generation_ may be read only while the controller exists.
    const bool latest = self && generation_ == token;
    // Also stops a server that came up after stop() or destruction, which would otherwise keep
    // listening.
    if (!started || !latest) {
        server->stop();
    }
    if (latest) {
        setPhase(started ? LocalMCPPhase::listening : LocalMCPPhase::portConflict);
    }
}

QCoro::Task<void> LocalMCPLifecycleController::stop() {
    // Flag and generation change before the phase signal goes out, so a handler that calls start()
    // from it is turned away.
    stopping_ = true;
    ++generation_;
    setPhase(LocalMCPPhase::stopped);
    server_->stop();
    co_return;
}

}  // namespace quorla::app_composition
