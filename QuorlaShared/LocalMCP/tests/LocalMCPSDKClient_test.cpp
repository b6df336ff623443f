// The published MCP SDK's client against the whole server on 127.0.0.1.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <QtGlobal>

#include <gtest/gtest.h>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "Domain/Core/Json.h"
#include "LocalMCP/LocalMCPServer.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "LocalMCP/testing/MCPSDKPeer.h"
#include "LocalMCP/testing/ScriptedLocalMCPServer.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_mcp {
namespace {

// Each test begins with an SDK client that has already connected to a running server. The answer
// to that connect is kept, since it is where the negotiated version, identity and capabilities can
// be read.
class LocalMCPSDKClientTest : public ::testing::Test, protected ScriptedLocalMCPServer {
protected:
    // The server must have finished starting before the peer is told to connect. A fatal failure
    // here makes GoogleTest skip the test body, so tests may rely on the connection.
    void SetUp() override {
        runtime::runToCompletion(server->start());
        const auto connected = peer->command({{"op", "connect"}, {"url", connectionURL()}});
        ASSERT_EQ(connected["ok"], true) << connected.dump();
        connection = connected;
    }

    // Uses the numeric address because the server compares the Host header with it; a URL with
    // localhost would be refused with 421.
    std::string connectionURL() const {
        return "http://127.0.0.1:" + std::to_string(port) + "/mcp";
    }

    // Ends before the server, whose end it may still talk to.
    std::unique_ptr<MCPSDKPeer> peer = std::make_unique<MCPSDKPeer>();
    nlohmann::json connection;
};

TEST_F(LocalMCPSDKClientTest, InitializesWithTheServersIdentityAndTheLatestVersion) {
    EXPECT_EQ(connection["serverVersion"],
              (nlohmann::json{{"name", "quorla"}, {"version", "1.0.0"}}));
    EXPECT_EQ(connection["capabilities"], (nlohmann::json{{"tools", nlohmann::json::object()}}));
    EXPECT_EQ(connection["protocolVersion"], "2025-11-25");
}

TEST_F(LocalMCPSDKClientTest, ListsEveryToolInOrder) {
    const auto listed = peer->command({{"op", "listTools"}});

    ASSERT_EQ(listed["ok"], true) << listed.dump();
    const auto& result = listed["result"];
    EXPECT_FALSE(result.contains("nextCursor"));
    const auto definitions = app_logic::LocalMCPTools::definitions();
    // A fixed count besides the comparison with the definitions, so adding or removing a tool
    // needs a deliberate change here.
    ASSERT_EQ(definitions.size(), 23U);
    ASSERT_EQ(result["tools"].size(), definitions.size());
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        SCOPED_TRACE(definitions[index].name);
        EXPECT_EQ(result["tools"][index]["name"], definitions[index].name);
        EXPECT_EQ(result["tools"][index]["annotations"]["openWorldHint"], false);
    }
}

// A tool that fails still gives a successful protocol answer: the command reports ok, and the
// failure shows only in the isError flag and the text.
TEST_F(LocalMCPSDKClientTest, CallsAToolAndGetsItsTextAndErrorFlag) {
    tools->result = app_logic::LocalMCPToolResult::error("NOT_FOUND", "No such task");

    const auto called = peer->command(
        {{"op", "callTool"}, {"name", "get_task"}, {"arguments", {{"task_id", "t1"}}}});

    ASSERT_EQ(called["ok"], true) << called.dump();
    EXPECT_EQ(called["result"]["isError"], true);
    EXPECT_EQ(called["result"]["content"],
              (nlohmann::json::array({{{"type", "text"}, {"text", tools->result.json}}})));
    ASSERT_EQ(tools->calls.size(), 1U);
    EXPECT_EQ(tools->calls[0].name, "get_task");
    // The object the client sent arrives at the tool as compact JSON text.
    EXPECT_EQ(tools->calls[0].arguments, R"({"task_id":"t1"})");
}

TEST_F(LocalMCPSDKClientTest, FourClientsCallingToolsInParallelNeverFail) {
    // A short loop by default; QUORLA_LOCAL_MCP_SDK_LOOP_SECONDS runs the long one.
    const int seconds =
        std::max(1, qEnvironmentVariableIntValue("QUORLA_LOCAL_MCP_SDK_LOOP_SECONDS"));

    // The wait must outlast the loop itself: by default the clients call for 1000 ms and the
    // command may take 21 seconds, which leaves 20 to connect and finish.
    const auto answer = peer->command({{"op", "callToolsInParallel"},
                                       {"url", connectionURL()},
                                       {"clients", 4},
                                       {"milliseconds", seconds * 1000},
                                       {"name", "list_tasks"},
                                       {"arguments", nlohmann::json::object()}},
                                      std::chrono::seconds(seconds + 20));

    ASSERT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["failures"], nlohmann::json::array());
    // Guards against an empty run, in which the list of failures would be empty as well.
    EXPECT_GE(answer["calls"].get<std::size_t>(), 4U);
    // Equal counts mean that no counted call was answered without running the tool, and that no
    // call ran it twice.
    EXPECT_EQ(tools->calls.size(), answer["calls"].get<std::size_t>());
}

// The error code must survive the trip through the SDK, so that a client can tell a missing method
// from a failed call.
TEST_F(LocalMCPSDKClientTest, AnUnknownMethodIsMethodNotFound) {
    const auto answer = peer->command(
        {{"op", "request"}, {"method", "prompts/list"}, {"params", nlohmann::json::object()}});

    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["code"], -32601);
}

}  // namespace
}  // namespace quorla::local_mcp
