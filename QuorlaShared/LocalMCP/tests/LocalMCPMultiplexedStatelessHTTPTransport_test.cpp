#include "LocalMCP/LocalMCPMultiplexedStatelessHTTPTransport.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LocalMCP/LocalMCPJSONRPCServer.h"
#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {
namespace {

rpc_contract::UuidRandomBytes fixedBytes() {
    rpc_contract::UuidRandomBytes bytes{};
    bytes.fill(0xAB);
    return bytes;
}

TEST(LocalMCPMultiplexedStatelessHTTPTransportTest, ForwardsWhatHasNoUsableIdUnchanged) {
    const auto transport = std::make_shared<RecordingStatelessHTTPTransport>();
    const auto server = LocalMCPJSONRPCServer::create();
    server->start(transport);
    LocalMCPMultiplexedStatelessHTTPTransport multiplex(transport, fixedBytes);
    const auto request = [](std::optional<std::string> body) {
        return LocalMCPHTTPRequest{
            .method = "POST",
            .path = "/mcp",
            .headers = {{"accept", "application/json"}, {"content-type", "application/json"}},
            .body = std::move(body)};
    };
    struct Case {
        const char* name;
        std::optional<std::string> body;
        LocalMCPTransportAnswer expected;
    };
    const std::map<std::string, std::string> json = {{"Content-Type", "application/json"}};
    const Case cases[] = {
        {"notification", R"({"jsonrpc":"2.0", "method":"notifications/initialized"})",
         LocalMCPTransportAccepted{}},
        {"batch", R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])",
         LocalMCPTransportError{.status = 400,
                                .error = {.code = -32600, .message = "Invalid Request"},
                                .sessionID = std::nullopt,
                                .headers = json}},
        {"not JSON", "{",
         LocalMCPTransportError{.status = 400,
                                .error = {.code = -32700, .message = "Parse error"},
                                .sessionID = std::nullopt,
                                .headers = json}},
        {"no body", std::nullopt,
         LocalMCPTransportError{.status = 400,
                                .error = {.code = -32700, .message = "Parse error"},
                                .sessionID = std::nullopt,
                                .headers = json}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->requests.clear();

        const auto answer =
            runtime::runToCompletion(multiplex.handleRequest(request(c.body), 0, {}));

        EXPECT_EQ(answer, c.expected);
        ASSERT_EQ(transport->requests.size(), 1U);
        EXPECT_EQ(transport->requests[0], request(c.body));
    }
    EXPECT_EQ(multiplex.processID(), "ABABABAB-ABAB-4BAB-ABAB-ABABABABABAB");
    server->stop();
}

}  // namespace
}  // namespace quorla::local_mcp
