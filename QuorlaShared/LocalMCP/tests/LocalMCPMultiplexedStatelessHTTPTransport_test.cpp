/*
 * Checks a transport wrapper that answers a JSON-RPC request under the client's own id and
 * forwards messages without a usable id as they came. One test scripts the inner transport's
 * answers to examine how the id is rewritten in the text. The other connects a real JSON-RPC
 * server through a recording transport, to compare both the forwarded request and the final
 * answer.
 */
#include "LocalMCP/LocalMCPMultiplexedStatelessHTTPTransport.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "LocalMCP/LocalMCPJSONRPCServer.h"
#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {
namespace {

// A constant source of random bytes makes the process id predictable, so it can be compared as
// text.
rpc_contract::UuidRandomBytes fixedBytes() {
    rpc_contract::UuidRandomBytes bytes{};
    bytes.fill(0xAB);
    return bytes;
}

// Answers every request with the same scripted answer.
class AnsweringTransport final : public LocalMCPStatelessHTTPTransport {
public:
    QCoro::Task<LocalMCPTransportAnswer> handleParsedRequest(LocalMCPHTTPRequest,
                                                             nlohmann::json) override {
        co_return answer;
    }

    LocalMCPTransportAnswer answer;
};

TEST(LocalMCPMultiplexedStatelessHTTPTransportTest, PutsTheClientsIdBackLeavingTheRestAsItCame) {
    const auto transport = std::make_shared<AnsweringTransport>();
    LocalMCPMultiplexedStatelessHTTPTransport multiplex(transport, fixedBytes);
    struct Case {
        const char* name;
        nlohmann::json clientID;
        std::string answer;
        std::string restored;
    };
    // Only the top-level id changes: the nested id 2 survives, and so does the spacing inside a
    // value, while spacing between members is dropped. A repeated id is reduced to one at the
    // first position, and a missing id is added at the front. An array or invalid JSON comes back
    // untouched.
    const Case cases[] = {
        {"compact", 7, R"({"id":"quorla-x-1","jsonrpc":"2.0","result":{"a":[{"id":2}]}})",
         R"({"id":7,"jsonrpc":"2.0","result":{"a":[{"id":2}]}})"},
        {"a string id, spaced", "abc",
         R"( { "jsonrpc" : "2.0" , "id" : "quorla-x-1" , "result" : { "b" : 1 } } )",
         R"({"jsonrpc":"2.0","id":"abc","result":{ "b" : 1 }})"},
        {"an escaped name and a repeated id", 7, R"({"id":"q","result":1,"id":"r"})",
         R"({"id":7,"result":1})"},
        {"no id", 7, R"({"jsonrpc":"2.0","result":{}})", R"({"id":7,"jsonrpc":"2.0","result":{}})"},
        {"an array", 7, R"([{"id":"q"}])", R"([{"id":"q"}])"},
        {"not JSON", 7, R"({"id":"q",})", R"({"id":"q",})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header is there to show that rewriting the body leaves the answer's headers alone.
        transport->answer = LocalMCPTransportData{.body = c.answer, .headers = {{"X", "y"}}};

        const auto answer = runtime::runToCompletion(multiplex.handleRequest(
            {.method = "POST",
             .path = "/mcp",
             .headers = {},
             .body =
                 nlohmann::json{{"jsonrpc", "2.0"}, {"id", c.clientID}, {"method", "ping"}}.dump()},
            std::nullopt, {}));

        EXPECT_EQ(answer, (LocalMCPTransportAnswer{
                              LocalMCPTransportData{.body = c.restored, .headers = {{"X", "y"}}}}));
    }
}

TEST(LocalMCPMultiplexedStatelessHTTPTransportTest, ForwardsWhatHasNoUsableIdUnchanged) {
    const auto transport = std::make_shared<RecordingStatelessHTTPTransport>();
    const auto server = LocalMCPJSONRPCServer::create();
    // The server has to be attached before anything is forwarded, since it produces the answers
    // expected below.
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
    // A notification is accepted without a body. The others get 400 from the inner side, with
    // -32600 for a batch and -32700 for text that does not parse or is absent.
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
        // Clears the previous case's record, so that exactly one entry proves this message was
        // forwarded once.
        transport->requests.clear();

        const auto answer =
            runtime::runToCompletion(multiplex.handleRequest(request(c.body), 0, {}));

        EXPECT_EQ(answer, c.expected);
        ASSERT_EQ(transport->requests.size(), 1U);
        // The notification has a space after its comma, which parsing and writing it out again
        // would lose. Equality therefore shows that the original text was passed on.
        EXPECT_EQ(transport->requests[0], request(c.body));
    }
    // The UUID layout overrides some of the fixed bits: the version turns the seventh byte from AB
    // into 4B. The ninth stays AB because its top bits are already the 10 that the variant
    // requires.
    EXPECT_EQ(multiplex.processID(), "ABABABAB-ABAB-4BAB-ABAB-ABABABABABAB");
    server->stop();
}

}  // namespace
}  // namespace quorla::local_mcp
