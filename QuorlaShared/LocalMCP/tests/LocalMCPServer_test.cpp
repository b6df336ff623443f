/*
 * Tests the whole server over real loopback connections: raw HTTP bytes go in through a small
 * client, and the exact bytes that come back are compared. Other tests follow the server's life,
 * with start, stop and the port it occupies, including a stop that comes during a start or a
 * running call. The last test puts the listener and the protocol server together by hand, so that
 * a recording transport can show what a timeout does inside. Tool answers are scripted, and that
 * test's deadline runs on a fake clock.
 */
#include "LocalMCP/LocalMCPServer.h"

#include <memory>
#include <string>

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "Domain/Core/Json.h"
#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"
#include "LocalMCP/testing/LoopbackTestClient.h"
#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"
#include "LocalMCP/testing/ScriptedLocalMCPServer.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_mcp {
namespace {

// Content-Length counts the bytes of the body, as size() does for UTF-8 text. The Host line must
// carry the same port as the server, or the request is refused before its body matters.
std::string toolCallBytes(std::uint16_t port, const std::string& body) {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nAccept: application/json, text/event-stream\r\nContent-Type: "
           "application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Tries to listen on the port itself. The probe closes when it goes out of scope, so asking does
// not keep the port occupied.
bool portIsFree(std::uint16_t port) {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, port);
}

// Does not start the server, because several tests are about the start itself.
class LocalMCPServerTest : public ::testing::Test, protected ScriptedLocalMCPServer {};

TEST_F(LocalMCPServerTest, AnswersAToolCallOnTheWire) {
    runtime::runToCompletion(server->start());
    const std::string answer =
        R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"{\"ok\":true}","type":"text"}],"isError":false}})";

    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());
    client.send(toolCallBytes(
        port, R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks"}})"));
    ASSERT_TRUE(client.waitUntilClosed());

    // Compares the full response, so header order and spacing count too. The server closes after
    // one answer, which is why waiting for the close is enough to have received it whole.
    EXPECT_EQ(
        client.received(),
        "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
            std::to_string(answer.size()) + "\r\nContent-Type: application/json\r\n\r\n" + answer);
}

// Starts again while the first start is pending and once more when it is done; each of these must
// complete without an error. After a stop the server is finished for good, and a new start throws.
TEST_F(LocalMCPServerTest, StartsOnceAndNeverAfterStop) {
    auto first = server->start();
    runtime::runToCompletion(server->start());
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(server->start());
    EXPECT_FALSE(portIsFree(port));

    server->stop();

    EXPECT_TRUE(portIsFree(port));
    EXPECT_THROW(runtime::runToCompletion(server->start()), runtime::CancellationError);
}

TEST_F(LocalMCPServerTest, AStopDuringStartCancelsItAndFreesThePort) {
    auto starting = server->start();

    // Comes before the test waits for the start, so the pending start has to end by throwing and
    // must not leave a listener behind.
    server->stop();

    EXPECT_THROW(runtime::runToCompletion(std::move(starting)), runtime::CancellationError);
    EXPECT_TRUE(portIsFree(port));
}

TEST_F(LocalMCPServerTest, AStopDuringAHeldCallCancelsItClosesTheConnectionAndRefusesLaterOnes) {
    runtime::runToCompletion(server->start());
    tools->holdAnswers();
    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());
    client.send(toolCallBytes(
        port, R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks"}})"));
    // Makes sure the stop meets a call that is already running in the tool.
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 1; }));

    server->stop();

    EXPECT_TRUE(tools->calls[0].token.isCancelled());
    ASSERT_TRUE(client.waitUntilClosed());
    // The connection is closed without any response, not even an error status.
    EXPECT_EQ(client.received(), "");
    // A client that comes after the stop gets no answer either, and its attempt must not add a
    // tool call.
    LoopbackTestClient later(port);
    ASSERT_TRUE(later.waitUntilClosed());
    EXPECT_EQ(later.received(), "");
    EXPECT_TRUE(portIsFree(port));
    EXPECT_EQ(tools->calls.size(), 1U);
}

TEST_F(LocalMCPServerTest, PassesOnTheListenersPortError) {
    QTcpServer holder;
    // Occupies the port first, so that the server's own attempt to listen fails.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));

    try {
        runtime::runToCompletion(server->start());
        // Reached only if the start succeeded, which would otherwise let the test pass without
        // checking the error.
        ADD_FAILURE() << "started";
    } catch (LocalMCPListenerError error) {
        EXPECT_EQ(error, LocalMCPListenerError::portUnavailable);
    }
}

// The server's wiring with the transport watched.
TEST_F(LocalMCPServerTest, AToolPastTheDeadlineGets408AndItsCallIsCancelled) {
    // The tool must not answer by itself, or the deadline would have nothing to interrupt.
    tools->holdAnswers();
    const auto transport = std::make_shared<RecordingStatelessHTTPTransport>();
    const auto protocolServer = LocalMCPProtocolServer::create(
        port, app_logic::LocalMCPTools::definitions(), ScriptedToolCalls::responseByteLimit(tools),
        ScriptedToolCalls::callTool(tools), transport);
    // Takes the server's own timeout, so this hand-made wiring keeps the same deadline, measured
    // on the fake clock.
    const auto listener =
        LocalMCPLoopbackHTTPListener::create(port, LocalMCPServer::kConnectionTimeout, clock);
    protocolServer->start();
    runtime::runToCompletion(listener->start(
        [protocolServer](LocalMCPHTTPRequest request,
                         runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
            auto response = co_await protocolServer->handle(std::move(request), std::move(token));
            co_return response;
        }));
    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());
    client.send(toolCallBytes(
        port, R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"list_tasks"}})"));
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 1; }));

    // Advanced only once the tool is running, so the deadline hits a call in progress and the test
    // needs no real waiting.
    clock->advanceBy(5000);
    ASSERT_TRUE(client.waitUntilClosed());
    // The client may see the close before the cancellation has been passed on, so the remaining
    // work is run before the transport is examined.
    runtime::runUntilIdle();

    // The client gets only the bare 408; the JSON-RPC cancellation error checked below stays
    // inside.
    EXPECT_EQ(client.received(),
              "HTTP/1.1 408 Request Timeout\r\nCache-Control: no-store\r\nConnection: close\r\n"
              "Content-Length: 0\r\n\r\n");
    EXPECT_TRUE(tools->calls[0].token.isCancelled());
    const std::string forwardedID = "quorla-" + protocolServer->processID() + "-1";
    ASSERT_EQ(transport->requests.size(), 2U);
    const auto& cancellation = transport->requests[1];
    EXPECT_EQ(cancellation.method, "POST");
    EXPECT_EQ(cancellation.path, "/mcp");
    EXPECT_EQ(cancellation.headers, transport->requests[0].headers);
    EXPECT_EQ(nlohmann::json::parse(*cancellation.body)["params"],
              (nlohmann::json{{"requestId", forwardedID}, {"reason", "HTTP request ended"}}));
    ASSERT_EQ(transport->sent.size(), 1U);
    // Still bears the forwarded id, since the client's own id is put back only in the answer meant
    // for the client.
    EXPECT_EQ(nlohmann::json::parse(transport->sent[0]),
              (nlohmann::json{{"jsonrpc", "2.0"},
                              {"id", forwardedID},
                              {"error", {{"code", -32603}, {"message", "Request cancelled"}}}}));
    // The listener goes first, so no new request can reach the protocol server while it stops.
    listener->stop();
    protocolServer->stop();
}

}  // namespace
}  // namespace quorla::local_mcp
