/*
 * Follows the server through its phases, judging it by the phase changes it signals and by whether
 * another socket can take its port. The fixture records the phase at each signal, so a test
 * compares the whole sequence and also notices a repeated signal. Starting and stopping are tasks
 * that the tests drive through the event loop. A stop is final, and a port conflict stays even
 * when start is called again.
 */
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "AppComposition/testing/FakeLocalMCPExecute.h"
#include "AppComposition/testing/FakeLocalMCPQuotaPreferences.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace {

// Tries to bind the port itself. The probe closes when it goes out of scope, so asking does not
// keep the port taken.
bool portIsFree(std::uint16_t port) {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

// A controller on a free port whose phase changes are recorded in order.
class LocalMCPLifecycleControllerTest : public ::testing::Test {
protected:
    LocalMCPLifecycleControllerTest() {
        // Reads the phase inside the handler, so the list holds what a listener sees at that
        // moment. With the controller as context, the connection ends together with it.
        QObject::connect(controller.get(), &LocalMCPLifecycleController::phaseChanged,
                         controller.get(), [this] { phases.push_back(controller->phase()); });
    }
    ~LocalMCPLifecycleControllerTest() override {
        // Destroyed by hand because `phases` is declared after the controller and would otherwise
        // be gone first, while the handler still writes to it.
        controller.reset();
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    testing::FakeLocalMCPExecute execute;
    // Without a user the gate could answer no tool call; these tests make none.
    std::shared_ptr<LocalMCPCallGate> gate = std::make_shared<LocalMCPCallGate>(
        std::make_shared<testing::FakeLocalMCPQuotaPreferences>(),
        [] { return std::optional<std::string>(); },
        [](const std::string&) { return defaultLocalMCPLimitValues(); },
        [] { return std::int64_t{0}; }, execute.execute());
    std::uint16_t port = local_mcp::freeLoopbackPort();
    std::unique_ptr<LocalMCPLifecycleController> controller =
        LocalMCPLifecycleController::create(port, gate, clock);
    std::vector<LocalMCPPhase> phases;
};

TEST_F(LocalMCPLifecycleControllerTest, ListensUntilStoppedAndNeverStartsAgain) {
    const QString endpoint = QStringLiteral("http://127.0.0.1:%1/mcp").arg(port);
    EXPECT_EQ(controller->phase(), LocalMCPPhase::stopped);
    EXPECT_EQ(controller->endpoint(), endpoint);

    runtime::runToCompletion(controller->start());
    EXPECT_EQ(phases, (std::vector{LocalMCPPhase::starting, LocalMCPPhase::listening}));
    EXPECT_FALSE(portIsFree(port));
    EXPECT_EQ(controller->endpoint(), endpoint);
    // Starting while already listening adds no phase.
    runtime::runToCompletion(controller->start());
    EXPECT_EQ(phases.size(), 2U);

    runtime::runToCompletion(controller->stop());
    runtime::runToCompletion(controller->stop());
    // The second stop and this start leave the list at three phases.
    runtime::runToCompletion(controller->start());

    EXPECT_EQ(phases, (std::vector{LocalMCPPhase::starting, LocalMCPPhase::listening,
                                   LocalMCPPhase::stopped}));
    EXPECT_TRUE(portIsFree(port));
    EXPECT_EQ(controller->endpoint(), endpoint);
}

TEST_F(LocalMCPLifecycleControllerTest, APortHeldElsewhereIsAConflictThatStays) {
    // Holds the port until the test ends, so the second start meets the same conflict.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));

    runtime::runToCompletion(controller->start());
    runtime::runToCompletion(controller->start());

    // One `starting` for two starts: the second did not try again.
    EXPECT_EQ(phases, (std::vector{LocalMCPPhase::starting, LocalMCPPhase::portConflict}));
    EXPECT_EQ(controller->phase(), LocalMCPPhase::portConflict);
}

TEST_F(LocalMCPLifecycleControllerTest, AStopDuringTheStartWins) {
    auto starting = controller->start();
    // The start has run up to its first wait, so the phase has changed before the loop turns.
    ASSERT_EQ(controller->phase(), LocalMCPPhase::starting);

    runtime::runToCompletion(controller->stop());
    EXPECT_EQ(controller->phase(), LocalMCPPhase::stopped);
    // The overtaken start still has to finish, and without reporting `listening`.
    runtime::runToCompletion(std::move(starting));

    EXPECT_EQ(phases, (std::vector{LocalMCPPhase::starting, LocalMCPPhase::stopped}));
    EXPECT_TRUE(portIsFree(port));
}

TEST_F(LocalMCPLifecycleControllerTest, TheEndpointNamesItsPortInEveryPhase) {
    // Never started, so the fixed port is not bound and may be in use elsewhere.
    const auto production = LocalMCPLifecycleController::create(18870, gate, clock);
    const QString endpoint = QStringLiteral("http://127.0.0.1:18870/mcp");

    EXPECT_EQ(production->endpoint(), endpoint);
    runtime::runToCompletion(production->stop());
    EXPECT_EQ(production->endpoint(), endpoint);
}

}  // namespace
}  // namespace quorla::app_composition
