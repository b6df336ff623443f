/*
 * Drives a JSON-RPC server through the stateless transport with posted bodies and checks its
 * answers, refusals and cancellations. The fixture registers one method, `work`, whose `mode`
 * parameter picks how the handler ends. Each run leaves its context and token in the fixture,
 * which is how tests learn that a handler has started. Simple cases run the event loop until the
 * answer is there, while tests of held requests keep the task and drive the loop themselves.
 */
#include "LocalMCP/LocalMCPJSONRPCServer.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {
namespace {

LocalMCPHTTPRequest rpcPost(std::string body) {
    return {.method = "POST",
            .path = "/mcp",
            .headers = {{"accept", "application/json"}, {"content-type", "application/json"}},
            .body = std::move(body)};
}

class LocalMCPJSONRPCServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server->registerMethod(
            "work",
            [this](nlohmann::json params, LocalMCPJSONRPCRequestContext context,
                   runtime::CancellationToken token) -> QCoro::Task<LocalMCPJSONRPCResult> {
                // Recorded before anything can wait or throw, so the size of `tokens` counts the
                // handlers that have started, whatever their end.
                contexts.push_back(context);
                tokens.push_back(token);
                const std::string mode = params.value("mode", "");
                if (mode == "hold") {
                    co_await hold.wait(token);
                } else if (mode == "rpc") {
                    throw LocalMCPJSONRPCError{.code = -32000, .message = "Refused"};
                } else if (mode == "cancel") {
                    throw runtime::CancellationError();
                } else if (mode == "fail") {
                    throw std::runtime_error("broken");
                }
                co_return nlohmann::json{{"done", true}};
            });
        server->start(transport);
    }

    void TearDown() override {
        // Held handlers go on first, then the server stops, and the loop runs last so that
        // coroutines which use this fixture can end before it is destroyed.
        hold.resolve();
        server->stop();
        runtime::runUntilIdle();
    }

    // Not for a request that stays in `hold`, since nothing would release it while this waits. The
    // duplicate sent below is fine because it is refused without running the handler.
    LocalMCPTransportAnswer answer(std::string body) {
        return runtime::runToCompletion(transport->handleRequest(rpcPost(std::move(body))));
    }

    nlohmann::json dataBody(std::string body) {
        const auto result = answer(std::move(body));
        const auto* data = std::get_if<LocalMCPTransportData>(&result);
        EXPECT_NE(data, nullptr);
        // An answer of another kind gives null here, so the test fails without reading through a
        // null pointer.
        return data ? nlohmann::json::parse(data->body) : nlohmann::json();
    }

    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport =
        std::make_shared<LocalMCPStatelessHTTPTransport>();
    std::shared_ptr<LocalMCPJSONRPCServer> server = LocalMCPJSONRPCServer::create();
    runtime::Promise<void> hold;
    std::vector<LocalMCPJSONRPCRequestContext> contexts;
    std::vector<runtime::CancellationToken> tokens;
};

TEST_F(LocalMCPJSONRPCServerTest, AnswersResultsAndErrorsByWhatTheHandlerThrows) {
    struct Case {
        const char* mode;
        nlohmann::json expected;
    };
    // "none" matches no branch and reaches the normal result. The handler's own
    // LocalMCPJSONRPCError passes to the client as it is, but the text "broken" does not: other
    // exceptions become -32603 with a general message.
    const Case cases[] = {
        {"none", {{"result", {{"done", true}}}}},
        {"rpc", {{"error", {{"code", -32000}, {"message", "Refused"}}}}},
        {"cancel", {{"error", {{"code", -32603}, {"message", "Request cancelled"}}}}},
        {"fail", {{"error", {{"code", -32603}, {"message", "Internal error"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto expected = c.expected;
        expected["jsonrpc"] = "2.0";
        expected["id"] = "r";
        EXPECT_EQ(
            dataBody(nlohmann::json{
                {"jsonrpc", "2.0"}, {"id", "r"}, {"method", "work"}, {"params", {{"mode", c.mode}}}}
                         .dump()),
            expected);
    }
    // The handler must get the body as posted. A body written anew by nlohmann would sort its keys
    // and put id before jsonrpc, so this order shows the difference.
    const std::string raw = R"({"jsonrpc":"2.0","id":9,"method":"work"})";
    dataBody(raw);
    EXPECT_EQ(contexts.back().rawBody, raw);
    EXPECT_EQ(contexts.back().id, 9);
}

TEST_F(LocalMCPJSONRPCServerTest, RefusesWhatIsNoJSONRPCMessage) {
    struct Case {
        const char* name;
        std::string body;
        int code;
    };
    // Text that does not parse gives -32700; valid JSON of the wrong shape gives -32600.
    const Case cases[] = {
        {"not JSON", "{", -32700},
        {"no jsonrpc", R"({"id":1,"method":"work"})", -32600},
        {"neither method nor result", R"({"jsonrpc":"2.0","id":1})", -32600},
        {"method not text", R"({"jsonrpc":"2.0","id":1,"method":3})", -32600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = answer(c.body);
        const auto* error = std::get_if<LocalMCPTransportError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->status, 400);
        EXPECT_EQ(error->error.code, c.code);
    }
    EXPECT_TRUE(contexts.empty());
}

TEST_F(LocalMCPJSONRPCServerTest, NotificationsAreAcceptedAndNeverRunAMethod) {
    const auto result = answer(R"({"jsonrpc":"2.0","method":"work"})");

    EXPECT_TRUE(std::holds_alternative<LocalMCPTransportAccepted>(result));
    // Gives a handler the chance to start; without this the next check could pass merely because
    // the loop had not run.
    runtime::runUntilIdle();
    EXPECT_TRUE(contexts.empty());
    // A response to an id that no one here asked about is accepted as well.
    EXPECT_TRUE(std::holds_alternative<LocalMCPTransportAccepted>(
        answer(R"({"jsonrpc":"2.0","id":"elsewhere","result":{}})")));
}

TEST_F(LocalMCPJSONRPCServerTest, ACancelledNotificationCancelsTheRequestAndStopAnswersIt) {
    auto held = transport->handleRequest(
        rpcPost(R"({"jsonrpc":"2.0","id":"h","method":"work","params":{"mode":"hold"}})"));
    // Only once the handler runs is there a token to cancel and an open id for the duplicate to
    // clash with.
    ASSERT_TRUE(runtime::runUntil([&] { return tokens.size() == 1; }));
    const auto duplicate =
        answer(R"({"jsonrpc":"2.0","id":"h","method":"work","params":{"mode":"hold"}})");
    ASSERT_TRUE(std::holds_alternative<LocalMCPTransportError>(duplicate));
    EXPECT_EQ(std::get<LocalMCPTransportError>(duplicate).status, 400);

    answer(R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":"h"}})");
    runtime::runUntilIdle();
    // Cancelling ends the handler's wait but answers nobody: the request stays open until stop()
    // answers it with an error.
    EXPECT_TRUE(tokens[0].isCancelled());
    EXPECT_FALSE(held.isReady());

    server->stop();
    const auto stopped = runtime::runToCompletion(std::move(held));
    EXPECT_EQ(nlohmann::json::parse(std::get<LocalMCPTransportData>(stopped).body),
              (nlohmann::json{{"jsonrpc", "2.0"},
                              {"id", "h"},
                              {"error", {{"code", -32603}, {"message", "Server stopped"}}}}));
    // After stop() a late answer to the same id finds no taker, and send() says so.
    EXPECT_FALSE(transport->send(R"({"jsonrpc":"2.0","id":"h","result":{}})"));
}

TEST_F(LocalMCPJSONRPCServerTest, AWaitingRequestTakesAnAnswerWhateverSpellingItsIdHas) {
    struct Case {
        const char* name;
        const char* requestID;
        const char* answerID;
    };
    const Case cases[] = {
        {"string as the request wrote it", R"("a")", R"("a")"},
        {"string with an escape", R"("b")", R"("\u0062")"},
        {"integer", "7", "7"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // `tokens` keeps growing across the cases, so each one waits for one entry more than it
        // found.
        const std::size_t running = tokens.size();
        auto held = transport->handleRequest(
            rpcPost(std::string(R"({"jsonrpc":"2.0","id":)") + each.requestID +
                    R"(,"method":"work","params":{"mode":"hold"}})"));
        ASSERT_TRUE(runtime::runUntil([&] { return tokens.size() == running + 1; }));
        const std::string reply =
            std::string(R"({"jsonrpc":"2.0","id":)") + each.answerID + R"(,"result":{}})";

        // The test answers in place of the handler, which is still held, so the reply's spelling
        // is under its control.
        EXPECT_TRUE(transport->send(reply));

        const auto answered = runtime::runToCompletion(std::move(held));
        ASSERT_TRUE(std::holds_alternative<LocalMCPTransportData>(answered));
        // The body is passed on byte for byte, with the id spelled as in the reply and not as in
        // the request.
        EXPECT_EQ(std::get<LocalMCPTransportData>(answered).body, reply);
    }
}

TEST_F(LocalMCPJSONRPCServerTest, StopCancelsEveryRunningHandler) {
    auto first = transport->handleRequest(
        rpcPost(R"({"jsonrpc":"2.0","id":1,"method":"work","params":{"mode":"hold"}})"));
    auto second = transport->handleRequest(
        rpcPost(R"({"jsonrpc":"2.0","id":2,"method":"work","params":{"mode":"hold"}})"));
    ASSERT_TRUE(runtime::runUntil([&] { return tokens.size() == 2; }));

    server->stop();

    // Checked before the loop runs again, so stop() itself must cancel the tokens.
    EXPECT_TRUE(tokens[0].isCancelled());
    EXPECT_TRUE(tokens[1].isCancelled());
    // Pointers, because the elements of an initializer list are const and a task could not be
    // moved out of them.
    for (auto* held : {&first, &second}) {
        const auto stopped = runtime::runToCompletion(std::move(*held));
        EXPECT_EQ(nlohmann::json::parse(std::get<LocalMCPTransportData>(stopped).body)["error"],
                  (nlohmann::json{{"code", -32603}, {"message", "Server stopped"}}));
    }
}

}  // namespace
}  // namespace quorla::local_mcp
