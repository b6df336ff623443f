// The application's handle on the local MCP server: starts it once, stops it at termination and
// publishes its phase and the address users give their AI clients.
#pragma once

#include <cstdint>
#include <memory>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace quorla::local_mcp {
class LocalMCPServer;
}

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_composition {

class LocalMCPCallGate;

// Main thread only. Serves one start: after stop() nothing starts it again. Every failure of the
// server's start, whatever it was, is `portConflict`.
class LocalMCPLifecycleController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(LocalMCPPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString endpoint READ endpoint CONSTANT)

public:
    enum class LocalMCPPhase { stopped, starting, listening, portConflict };
    Q_ENUM(LocalMCPPhase)

    // The server's tool calls and response byte limit go straight to `gate`; `clock` runs the
    // connection deadlines and must never step (MonotonicClock).
    [[nodiscard]] static std::unique_ptr<LocalMCPLifecycleController> create(
        std::uint16_t port, std::shared_ptr<LocalMCPCallGate> gate,
        std::shared_ptr<runtime::Clock> clock);
    ~LocalMCPLifecycleController() override;

    [[nodiscard]] LocalMCPPhase phase() const { return phase_; }
    // "http://127.0.0.1:<port>/mcp".
    [[nodiscard]] QString endpoint() const { return endpoint_; }

    // Nothing unless stopped and never asked to stop. A stop() during it wins: the phase stays
    // stopped.
    QCoro::Task<void> start();
    // Stopped at once and for good; the server closes its port and ends its calls.
    QCoro::Task<void> stop();

Q_SIGNALS:
    void phaseChanged();

private:
    LocalMCPLifecycleController(std::uint16_t port,
                                std::shared_ptr<local_mcp::LocalMCPServer> server);
    void setPhase(LocalMCPPhase phase);

    QString endpoint_;
    std::shared_ptr<local_mcp::LocalMCPServer> server_;
    LocalMCPPhase phase_ = LocalMCPPhase::stopped;
    // Renewed by every start that goes ahead and every stop; a start whose value is no longer
    // current leaves the phase alone.
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

using LocalMCPPhase = LocalMCPLifecycleController::LocalMCPPhase;

}  // namespace quorla::app_composition
