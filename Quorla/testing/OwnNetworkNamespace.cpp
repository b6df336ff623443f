// Before the first test, the test process moves into a network namespace of its own holding only
// loopback, so every program it starts (the application's fixed local MCP port, the local
// server's 18880, which every run looks for first) meets no other run on this machine. Where the
// machine refuses one, the tests run in the machine's namespace and the application's MCP server
// may find its port taken, which its start survives. Compiled into each test executable that
// wants it (a static library's object would not be linked).
#include "Quorla/testing/OwnNetworkNamespace.h"

#include <sched.h>

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace quorla::app::testing {
namespace {

bool made = false;

class OwnNetworkNamespace final : public ::testing::Environment {
public:
    // On the main thread before any test: the threads and processes made later share it.
    void SetUp() override {
        if (::unshare(CLONE_NEWNET) != 0) {
            std::fprintf(stderr, "no network namespace of the tests' own: the machine's is used\n");
            return;
        }
        made = true;
        // Loopback, and a network the programs take as up (a default route over a veth pair that
        // leads only to itself), so the share tool's network monitor reports a path; only the
        // loopback servers answer.
        const std::vector<QStringList> steps{
            {"link", "set", "lo", "up"},
            {"link", "add", "quorla-a", "type", "veth", "peer", "name", "quorla-b"},
            {"addr", "add", "10.254.0.1/24", "dev", "quorla-a"},
            {"link", "set", "quorla-a", "up"},
            {"link", "set", "quorla-b", "up"},
            {"route", "add", "default", "dev", "quorla-a"},
        };
        for (const QStringList& step : steps) {
            QProcess ip;
            ip.start(QStringLiteral("ip"), step);
            ASSERT_TRUE(ip.waitForFinished(10000) && ip.exitCode() == 0)
                << "ip " << step.join(' ').toStdString() << ": "
                << ip.readAllStandardError().toStdString();
        }
    }
};

const ::testing::Environment* const kOwnNetworkNamespace =
    ::testing::AddGlobalTestEnvironment(new OwnNetworkNamespace);

}  // namespace

bool testsHaveANetworkOfTheirOwn() {
    return made;
}
}  // namespace quorla::app::testing
