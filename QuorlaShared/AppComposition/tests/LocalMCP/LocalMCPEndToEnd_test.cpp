// The published MCP SDK's client against the lifecycle controller's server, through the call gate
// and the executor, over a real account database and a real preferences file.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/LocalMCP/LocalMCPToolExecutor.h"
#include "AppComposition/LocalMCP/PreferencesLocalMCPQuotaPreferences.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Domain/Core/Json.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "LocalMCP/testing/MCPSDKPeer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

// 2023-11-15T00:00:00Z.
constexpr std::int64_t kScheduledDueSeconds = 1'700'006'400;

// Members end in reverse: the client first, then the server, then the account.
class LocalMCPEndToEndTest : public ::testing::Test {
protected:
    // The server has to be listening before the client connects. A failed ASSERT here also keeps
    // the test body from running, so no test works with a half-built connection.
    void SetUp() override {
        runtime::runToCompletion(controller->start());
        ASSERT_EQ(controller->phase(), LocalMCPPhase::listening);
        const auto connected =
            peer->command({{"op", "connect"}, {"url", controller->endpoint().toStdString()}});
        ASSERT_EQ(connected["ok"], true) << connected.dump();
    }

    ~LocalMCPEndToEndTest() override {
        // The client goes before the server it is connected to. Cancelling the sleepers then ends
        // waits on the fake clock, which would not end by themselves, and the loop drains while
        // the gate and the account still exist.
        peer.reset();
        controller.reset();
        serverClock->cancelSleepers();
        runtime::runUntilIdle();
    }

    // The tool's result object and its error flag.
    std::pair<nlohmann::json, bool> callTool(const std::string& name,
                                             const nlohmann::json& arguments) {
        // Two levels of failure are kept apart: `ok` tells whether the client got an answer, while
        // the returned flag tells whether the tool reported an error.
        const auto called =
            peer->command({{"op", "callTool"}, {"name", name}, {"arguments", arguments}});
        // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(called["ok"], true) << called.dump();
        const auto& result = called["result"];
        // The tool's JSON travels as text inside the first content item, so it is parsed a second
        // time. A missing isError counts as false.
        return {nlohmann::json::parse(result["content"][0]["text"].get<std::string>()),
                result.value("isError", false)};
    }

    // Declared first and so destroyed last: the preferences file lies in its folder, and the
    // callbacks below use its user and clock.
    testing::LocalAccountFixture account{{app_logic::testing::listOf("l1", "a")}, {}};
    std::shared_ptr<shared_preferences::PreferencesFile> preferences =
        std::make_shared<shared_preferences::PreferencesFile>(account.file("Quorla.ini"));
    // Counts from 1, so a test knows in advance that the first created task is "task-1".
    int generated = 0;
    std::shared_ptr<LocalMCPToolExecutor> executor = std::make_shared<LocalMCPToolExecutor>(
        account.controller(),
        [clock = account.clock()] {
            const auto milliseconds = static_cast<std::int64_t>(clock->nowMilliseconds());
            // For example, 1500 ms becomes 1 second and 500,000,000 nanoseconds.
            return domain::Instant{.seconds = milliseconds / 1000,
                                   .nanoseconds = milliseconds % 1000 * 1'000'000};
        },
        [this] { return "task-" + std::to_string(++generated); }, [] { return "UTC"; });
    // Joins the quota, the account and the executor. The user is looked up through the fixture
    // instead of being fixed here, so a sign-out in the middle of a test is noticed.
    std::shared_ptr<LocalMCPCallGate> gate = std::make_shared<LocalMCPCallGate>(
        std::make_shared<PreferencesLocalMCPQuotaPreferences>(preferences),
        [this] { return account.signedInUser(); },
        [](const std::string&) { return defaultLocalMCPLimitValues(); },
        [clock = account.clock()] {
            // Whole seconds, rounded down: 1999 ms counts as second 1.
            return static_cast<std::int64_t>(clock->nowMilliseconds()) / 1000;
        },
        [executor = executor](std::string name, std::string arguments,
                              app_logic::LocalMCPToolLimits limits,
                              runtime::CancellationToken token) {
            // The captured pointer keeps the executor alive for as long as the gate holds this
            // callback.
            return executor->execute(std::move(name), std::move(arguments), limits,
                                     std::move(token));
        });
    // Separate from the account's clock, so cancelling its sleepers at teardown leaves the
    // account's waits alone.
    std::shared_ptr<runtime::FakeClock> serverClock = std::make_shared<runtime::FakeClock>();
    // A free port is looked up for every fixture, so the tests do not depend on a fixed one.
    std::unique_ptr<LocalMCPLifecycleController> controller =
        LocalMCPLifecycleController::create(local_mcp::freeLoopbackPort(), gate, serverClock);
    std::unique_ptr<local_mcp::MCPSDKPeer> peer = std::make_unique<local_mcp::MCPSDKPeer>();
};

TEST_F(LocalMCPEndToEndTest, TheClientListsTheWholeCatalogue) {
    const auto listed = peer->command({{"op", "listTools"}});

    ASSERT_EQ(listed["ok"], true) << listed.dump();
    // An exact count: adding or removing a tool has to change this number too.
    EXPECT_EQ(listed["result"]["tools"].size(), 23U);
}

TEST_F(LocalMCPEndToEndTest, ListsTheSeededWorkspaces) {
    const auto [result, isError] = callTool("list_workspaces", nlohmann::json::object());

    EXPECT_FALSE(isError) << result.dump();
    // The whole array is compared, so an additional field or a second workspace fails as well.
    EXPECT_EQ(result["workspaces"],
              (nlohmann::json::array(
                  {{{"id", "w1"}, {"name", "Mine"}, {"kind", "PERSONAL"}, {"role", "OWNER"}}})))
        << result.dump();
}

TEST_F(LocalMCPEndToEndTest, CreatesAScheduledTaskInTheDatabaseAndCountsItInThePreferences) {
    const nlohmann::json due = {{"kind", "SCHEDULED"},
                                {"at", {{"seconds", kScheduledDueSeconds}, {"nanoseconds", 0}}},
                                {"timeZone", "UTC"}};

    const auto [result, isError] =
        callTool("create_tasks",
                 {{"workspace_id", "w1"},
                  {"list_id", "l1"},
                  {"tasks", nlohmann::json::array({{{"title", "Pay rent"}, {"due", due}}})}});

    ASSERT_FALSE(isError) << result.dump();
    // The first identifier from the fixture's generator, read back from the account's storage and
    // not from the tool's answer.
    const auto stored = account.storedTask("task-1");
    ASSERT_TRUE(stored) << result.dump();
    EXPECT_EQ(stored->title.value, "Pay rent");
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&stored->due);
    // get_if gives null when the due is of another kind, so this has to hold before the next line
    // follows the pointer.
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(scheduled->at.seconds, kScheduledDueSeconds);
    // The task and its due: two mutations, two units.
    EXPECT_EQ(account.pendingTaskMutations(), 2U);
    // Read afresh from the file, as the next launch would.
    const auto quota = shared_preferences::PreferencesFile(account.file("Quorla.ini"))
                           .data("localMCP.mutationQuota.u1");
    ASSERT_TRUE(quota);
    // One task yet a count of 2, equal to the pending mutations above: everything reserved was
    // committed, and nothing was given back.
    EXPECT_EQ(nlohmann::json::parse(quota->toStdString())["dailyCount"], 2);
}

TEST_F(LocalMCPEndToEndTest, AfterSignOutACallIsAToolError) {
    // The client stays connected. The call still gets an answer, and the missing account shows
    // inside the tool's result, not as a failed request.
    account.signOut();

    const auto [result, isError] = callTool("list_workspaces", nlohmann::json::object());

    EXPECT_TRUE(isError);
    EXPECT_EQ(result["error"], "ACCOUNT_NOT_AVAILABLE");
}

}  // namespace
}  // namespace quorla::app_composition
