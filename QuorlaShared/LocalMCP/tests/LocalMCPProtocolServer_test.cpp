/*
 * Drives the MCP protocol server by calling it directly with built requests, so no test here opens
 * a connection. A request starts out valid, is spoilt in one respect where a refusal is wanted,
 * and is run on the event loop until its answer can be checked. The server is created with two
 * scripted callables, one giving the response byte limit and one running the tool, and with a
 * transport that records what is forwarded. A test can thus compare what the client gets with what
 * reached the transport and the tool. Tests that hold answers back must start the call and await
 * it separately.
 */
#include "LocalMCP/LocalMCPProtocolServer.h"

#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "AppLogic/LocalMCP/Tools/LocalMCPTools.h"
#include "Domain/Core/Json.h"
#include "LocalMCP/LocalMCPOversizeAnswer.h"
#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"
#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {
namespace {

// Only compared, not bound, in these tests: the Host and Origin headers must name it. The literal
// 18871 in the headers below has to change together with this value.
constexpr std::uint16_t kPort = 18871;

// Baseline that passes the Host, Accept and Content-Type checks, so a case that alters one part of
// it is refused for that part alone. Header names are lower case, and withHeader() must use the
// same spelling to replace an entry instead of adding a second one.
LocalMCPHTTPRequest post(std::string body) {
    return {.method = "POST",
            .path = "/mcp",
            .headers = {{"host", "127.0.0.1:18871"},
                        {"accept", "application/json, text/event-stream"},
                        {"content-type", "application/json"}},
            .body = std::move(body)};
}

// Works on its own copy of the request, so a shared baseline stays as it was. An absent value
// removes the header, which is a different case from sending it empty.
LocalMCPHTTPRequest withHeader(LocalMCPHTTPRequest request, const std::string& name,
                               std::optional<std::string> value) {
    if (value) {
        request.headers[name] = *value;
    } else {
        request.headers.erase(name);
    }
    return request;
}

std::string toolCall(const nlohmann::json& id, const nlohmann::json& params) {
    return nlohmann::json{
        {"jsonrpc", "2.0"}, {"id", id}, {"method", "tools/call"}, {"params", params}}
        .dump();
}

// A response without a body reads as JSON null, so a check on its members fails by comparison. A
// body that is not JSON throws from parse() and fails the test.
nlohmann::json bodyOf(const LocalMCPHTTPResponse& response) {
    return nlohmann::json::parse(response.body.value_or("null"));
}

// Gives each test a started server of its own, with the tool and the transport within reach.
class LocalMCPProtocolServerTest : public ::testing::Test {
protected:
    void SetUp() override { server->start(); }

    // Held answers are released first so that calls still waiting on the tool can finish. The loop
    // is then drained while the members still exist, because pending coroutines may use them. Some
    // tests have already stopped the server, so stop() is also called twice.
    void TearDown() override {
        tools->release();
        server->stop();
        runtime::runUntilIdle();
    }

    // Blocks until the response exists, with a token that nothing cancels. A test that holds the
    // tool's answer or cancels its caller has to use server->handle() instead, or it would wait
    // here for a release that comes later.
    LocalMCPHTTPResponse handle(LocalMCPHTTPRequest request) {
        return runtime::runToCompletion(server->handle(std::move(request), {}));
    }

    // Declared before the server because members are initialised in order and the server's
    // initialiser uses both the tools and the transport.
    std::shared_ptr<ScriptedToolCalls> tools = std::make_shared<ScriptedToolCalls>();
    std::shared_ptr<RecordingStatelessHTTPTransport> transport =
        std::make_shared<RecordingStatelessHTTPTransport>();
    std::shared_ptr<LocalMCPProtocolServer> server = LocalMCPProtocolServer::create(
        kPort, app_logic::LocalMCPTools::definitions(), ScriptedToolCalls::responseByteLimit(tools),
        ScriptedToolCalls::callTool(tools), transport);
};

// Covers the checks that answer with a bare status. Each case differs from an acceptable
// notification in one respect, and the accepted neighbours (own Origin, exactly 256 KiB, 512
// levels) pin the border from the other side.
TEST_F(LocalMCPProtocolServerTest, ScreensHostOriginPathMethodAndTheMessageShape) {
    const std::string notification = R"({"jsonrpc":"2.0","method":"notifications/initialized"})";
    // Builds a message of exactly the given depth, for example 512 = message + params + 510
    // arrays. The depth must be at least 2, since the unsigned subtraction would wrap below that.
    const auto nested = [](std::size_t depth) {
        // The message object and its params count 2 levels.
        return R"({"jsonrpc":"2.0","method":"x","params":{"a":)" + std::string(depth - 2, '[') +
               std::string(depth - 2, ']') + "}}";
    };
    LocalMCPHTTPRequest get = post(notification);
    get.method = "GET";
    LocalMCPHTTPRequest trailingSlash = post(notification);
    trailingSlash.path = "/mcp/";
    LocalMCPHTTPRequest root = post(notification);
    root.path = "/";
    LocalMCPHTTPRequest noBody = post("");
    // Leaves the body absent, which is not the same value as the empty string that post("") sets.
    noBody.body.reset();
    struct Case {
        const char* name;
        LocalMCPHTTPRequest request;
        int status;
    };
    // The size cases pad with trailing spaces, which JSON allows, so only the length decides:
    // 262144 bytes pass and 262145 do not. An explicit null id is refused although a missing id is
    // fine and makes the message a notification. The id 2^63 is one more than a signed 64-bit
    // integer can hold.
    const Case cases[] = {
        {"Host localhost", withHeader(post(notification), "host", "localhost:18871"), 421},
        {"Host without port", withHeader(post(notification), "host", "127.0.0.1"), 421},
        {"no Host", withHeader(post(notification), "host", std::nullopt), 421},
        {"Origin localhost", withHeader(post(notification), "origin", "http://localhost:18871"),
         403},
        {"Origin https", withHeader(post(notification), "origin", "https://127.0.0.1:18871"), 403},
        {"own Origin", withHeader(post(notification), "origin", "http://127.0.0.1:18871"), 202},
        {"GET", get, 405},
        {"trailing slash", trailingSlash, 404},
        {"root", root, 404},
        {"no body", noBody, 400},
        {"body over 256 KiB", post(notification + std::string(262145 - notification.size(), ' ')),
         400},
        {"body of 256 KiB", post(notification + std::string(262144 - notification.size(), ' ')),
         202},
        {"not JSON", post("{"), 400},
        {"batch", post("[" + notification + "]"), 400},
        {"jsonrpc 1.0", post(R"({"jsonrpc":"1.0","method":"x"})"), 400},
        {"empty method", post(R"({"jsonrpc":"2.0","method":""})"), 400},
        {"no method", post(R"({"jsonrpc":"2.0","id":1,"result":{}})"), 400},
        {"params array", post(R"({"jsonrpc":"2.0","method":"x","params":[]})"), 400},
        {"id null", post(R"({"jsonrpc":"2.0","id":null,"method":"ping"})"), 400},
        {"id true", post(R"({"jsonrpc":"2.0","id":true,"method":"ping"})"), 400},
        {"id 1.5", post(R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})"), 400},
        {"id 2^63", post(R"({"jsonrpc":"2.0","id":9223372036854775808,"method":"ping"})"), 400},
        {"nested 512 deep", post(nested(512)), 202},
        {"nested 513 deep", post(nested(513)), 400},
        {"notification", post(notification), 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = handle(c.request);
        EXPECT_EQ(response.status, c.status);
        // These refusals carry no JSON-RPC error, unlike those of the transport's validators
        // tested further down.
        if (c.status != 202) {
            EXPECT_EQ(response.body, std::nullopt);
        }
    }
    // Compares the whole map, so the 405 may carry no header besides Allow.
    EXPECT_EQ(handle(get).headers, (std::map<std::string, std::string>{{"Allow", "POST"}}));
}

// Reaches the same 503 by three routes: a server that was not started, a caller that had already
// cancelled, and a server that was stopped.
TEST_F(LocalMCPProtocolServerTest, RefusesWith503WhenNotStarted) {
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    // Gets no transport argument and is left unstarted on purpose, since the fixture's server is
    // already running.
    const auto fresh = LocalMCPProtocolServer::create(
        kPort, app_logic::LocalMCPTools::definitions(), ScriptedToolCalls::responseByteLimit(tools),
        ScriptedToolCalls::callTool(tools));
    EXPECT_EQ(runtime::runToCompletion(fresh->handle(post(ping), {})).status, 503);
    runtime::CancellationSource cancelled;
    cancelled.cancel();
    // The fixture's server is running here, so the refusal can come only from the cancelled token.
    EXPECT_EQ(runtime::runToCompletion(server->handle(post(ping), cancelled.token())).status, 503);

    server->stop();

    EXPECT_EQ(handle(post(ping)).status, 503);
}

// Here the refusal has a JSON body, so a client can read the reason as a JSON-RPC error besides
// the HTTP status.
TEST_F(LocalMCPProtocolServerTest, TheTransportsValidatorsRefuseWithJSONRPCErrors) {
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    struct Case {
        const char* name;
        LocalMCPHTTPRequest request;
        int status;
    };
    const Case cases[] = {
        {"Accept text/html", withHeader(post(ping), "accept", "text/html"), 406},
        {"no Accept", withHeader(post(ping), "accept", std::nullopt), 406},
        {"Content-Type text/plain", withHeader(post(ping), "content-type", "text/plain"), 415},
        {"unknown protocol version", withHeader(post(ping), "mcp-protocol-version", "1999-01-01"),
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = handle(c.request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.headers.at("Content-Type"), "application/json");
        // The ping had id 1, yet the error does not repeat it: the refusal concerns the HTTP
        // request, not the message inside.
        EXPECT_EQ(bodyOf(response)["id"], nullptr);
        EXPECT_EQ(bodyOf(response)["error"]["code"], -32600);
    }
    // Wildcards, a quality parameter and upper case are understood, and one acceptable entry in a
    // list is enough. The first and last values do not cover text/event-stream, so accepting JSON
    // alone suffices.
    for (const auto* accept : {"application/*", "*/*;q=0.1", "text/html, APPLICATION/JSON"}) {
        SCOPED_TRACE(accept);
        EXPECT_EQ(handle(withHeader(post(ping), "accept", accept)).status, 200);
    }
    // An older protocol version is still accepted in the header; it need not be the latest one
    // that initialize offers.
    EXPECT_EQ(handle(withHeader(post(ping), "mcp-protocol-version", "2025-06-18")).status, 200);
    // Parameters after the media type do not count against it.
    EXPECT_EQ(
        handle(withHeader(post(ping), "content-type", "application/json; charset=utf-8")).status,
        200);
}

// A version the server knows is echoed, as with 2025-03-26. For an unknown one such as 1999-01-01
// it offers 2025-11-25 instead of failing, and the client can then decide whether to go on.
TEST_F(LocalMCPProtocolServerTest, InitializeAnswersTheAskedVersionOrTheLatest) {
    for (const auto& [asked, answered] :
         {std::pair{"1999-01-01", "2025-11-25"}, std::pair{"2025-03-26", "2025-03-26"}}) {
        SCOPED_TRACE(asked);
        const auto response =
            handle(post(nlohmann::json{{"jsonrpc", "2.0"},
                                       {"id", 0},
                                       {"method", "initialize"},
                                       {"params",
                                        {{"protocolVersion", asked},
                                         {"capabilities", nlohmann::json::object()},
                                         {"clientInfo", {{"name", "test"}, {"version", "1"}}}}}}
                            .dump()));

        // Compares the complete body, so advertising another capability breaks this test. The id 0
        // has to come back as a number and must not be taken for a missing id.
        EXPECT_EQ(bodyOf(response),
                  (nlohmann::json{{"jsonrpc", "2.0"},
                                  {"id", 0},
                                  {"result",
                                   {{"protocolVersion", answered},
                                    {"capabilities", {{"tools", nlohmann::json::object()}}},
                                    {"serverInfo", {{"name", "quorla"}, {"version", "1.0.0"}}}}}}));
    }
}

TEST_F(LocalMCPProtocolServerTest, ListsEveryToolInOrderWithItsAnnotations) {
    const auto response = handle(post(R"({"jsonrpc":"2.0","id":"list","method":"tools/list"})"));

    const auto result = bodyOf(response)["result"];
    // No cursor means the list is complete in one page.
    EXPECT_FALSE(result.contains("nextCursor"));
    const auto definitions = app_logic::LocalMCPTools::definitions();
    // Must stop the test on a mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(result["tools"].size(), definitions.size());
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const auto& definition = definitions[index];
        SCOPED_TRACE(definition.name);
        // The definition holds its schema as JSON text. Parsing it makes the comparison one of
        // structure, so spacing and key order in that text do not matter, and a schema sent as a
        // string would fail.
        EXPECT_EQ(result["tools"][index],
                  (nlohmann::json{{"name", definition.name},
                                  {"title", definition.title},
                                  {"description", definition.description},
                                  {"inputSchema", nlohmann::json::parse(definition.inputSchema)},
                                  {"annotations",
                                   {{"title", definition.title},
                                    {"readOnlyHint", definition.readOnly},
                                    {"destructiveHint", definition.destructive},
                                    {"idempotentHint", definition.idempotent},
                                    {"openWorldHint", false}}}}));
    }
}

// Two clients may pick the same JSON-RPC id, so the server forwards each call under an id of its
// own and puts the client's id back into the answer. Holding the answers keeps the three calls in
// flight together, which is when a mix-up could show.
TEST_F(LocalMCPProtocolServerTest, ConcurrentCallsWithOneIdAreForwardedApartAndAnsweredEach) {
    tools->holdAnswers();
    // Returns the unfinished task. The id is taken as JSON so that both the number 1 and the text
    // "abc" can be passed.
    const auto call = [&](nlohmann::json id, std::string tool) {
        return server->handle(post(toolCall(id, {{"name", tool}})), {});
    };
    auto first = call(1, "list_workspaces");
    auto second = call(1, "list_tasks");
    auto named = call("abc", "get_task");
    // Releasing before the three calls have reached the tool would let some run alone, and the
    // test would no longer prove anything about overlap.
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 3; }));
    tools->release();

    const auto firstBody = bodyOf(runtime::runToCompletion(std::move(first)));
    const auto secondBody = bodyOf(runtime::runToCompletion(std::move(second)));
    const auto namedBody = bodyOf(runtime::runToCompletion(std::move(named)));

    EXPECT_TRUE(std::regex_match(server->processID(),
                                 std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}")));
    ASSERT_EQ(transport->requests.size(), 3U);
    // The forwarded ids count up from 1 in the order of the calls, so the request at index 0 ends
    // in "-1". The process ID is part of each id.
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(nlohmann::json::parse(*transport->requests[index].body)["id"],
                  "quorla-" + server->processID() + "-" + std::to_string(index + 1));
    }
    EXPECT_EQ(firstBody["id"], 1);
    EXPECT_EQ(secondBody["id"], 1);
    EXPECT_EQ(namedBody["id"], "abc");
    // Shows that the two calls with id 1 reached the tool as separate calls, in the order they
    // were made.
    EXPECT_EQ(tools->calls[0].name, "list_workspaces");
    EXPECT_EQ(tools->calls[1].name, "list_tasks");
    EXPECT_EQ(firstBody["result"],
              (nlohmann::json{{"content", {{{"type", "text"}, {"text", R"({"ok":true})"}}}},
                              {"isError", false}}));
}

// Checks both sides of two borders: the smallest limit under which a call is run at all, and the
// largest answer that still fits.
TEST_F(LocalMCPProtocolServerTest, HoldsTheResponseByteLimit) {
    const std::string call = toolCall(1, {{"name", "list_tasks"}});
    // The limits 182 and 183 below rest on this length, which grows with the encoded id.
    ASSERT_EQ(oversizeAnswerBody(std::int64_t{1}).size(), 183U);
    EXPECT_EQ(
        oversizeAnswerBody(std::int64_t{1}),
        R"({"id":1,"jsonrpc":"2.0","result":{"content":[{"text":"{\"error\":\"MCP_RESPONSE_BYTES_EXCEEDED\",\"message\":\"Response exceeds MCP_RESPONSE_BYTES\"}","type":"text"}],"isError":true}})");
    // A text id is encoded as the answer encodes it, escapes included.
    EXPECT_EQ(
        oversizeAnswerBody(std::string("a\"\u00e9")),
        "{\"id\":\"a\\\"\u00e9\",\"jsonrpc\":\"2.0\",\"result\":{\"content\":[{\"text\":"
        R"("{\"error\":\"MCP_RESPONSE_BYTES_EXCEEDED\",\"message\":\"Response exceeds MCP_RESPONSE_BYTES\"}","type":"text"}],"isError":true}})");

    // One byte too few even for the error that reports an oversize answer. The call is refused
    // before the tool runs, since a tool could otherwise take effect without any answer that fits.
    tools->limit = 182;
    EXPECT_EQ(handle(post(call)).status, 400);
    EXPECT_TRUE(tools->calls.empty());
    // The error would now just fit, so the tool runs. Its default answer takes 102 bytes and is
    // well inside the limit.
    tools->limit = 183;
    EXPECT_EQ(handle(post(call)).status, 200);
    EXPECT_EQ(tools->calls.size(), 1U);

    // For id 1 and a false error flag the envelope takes 89 bytes, and these 200 characters need
    // no escaping, so the full answer is 200 + 89 = 289 bytes.
    tools->result = {.json = std::string(200, 'x'), .isError = false, .committedMutations = 0};
    tools->limit = 289;
    const auto fits = handle(post(call));
    EXPECT_EQ(fits.body->size(), 289U);
    EXPECT_EQ(bodyOf(fits)["result"]["content"][0]["text"], std::string(200, 'x'));
    // One byte short: the tool's text is replaced as a whole by the oversize error, not cut.
    tools->limit = 288;
    EXPECT_EQ(handle(post(call)).body, oversizeAnswerBody(std::int64_t{1}));
    // No value means no limit, which differs from a limit of 0.
    tools->limit = std::nullopt;
    EXPECT_EQ(handle(post(call)).body->size(), 289U);
}

// Pins the answer byte for byte to what nlohmann::json would write for the whole result, so a
// quicker way of building it may not differ in escapes, key order or the handling of bad text.
TEST_F(LocalMCPProtocolServerTest, AnswersTheToolsTextAsTheWholeResultEncodedWouldBe) {
    struct Case {
        const char* name;
        std::string text;
        bool isError;
    };
    // The ill-formed text has a byte that UTF-8 does not use, a lead byte followed by a plain
    // letter, and a sequence cut off by the end. Its literal is split because "\xc3b" would be
    // read as one longer hex escape.
    const Case cases[] = {
        {"plain", R"({"ok":true})", false},
        {"an error", R"({"error":"STOPPED","message":"STOPPED"})", true},
        {"escapes", "quote \" backslash \\ slash / tab \t newline \n bell \x07 \x1f", false},
        {"non-ASCII", "\u00e9\u4e2d\U0001F600", false},
        {"ill-formed UTF-8",
         "a\xff\xc3"
         "b\xe2\x82",
         false},
    };
    const std::string call = toolCall(1, {{"name", "list_tasks"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools->result = {.json = c.text, .isError = c.isError, .committedMutations = 0};
        const nlohmann::json result{{"content", {{{"type", "text"}, {"text", c.text}}}},
                                    {"isError", c.isError}};

        const auto response = handle(post(call));

        // The default error handler throws on ill-formed UTF-8, so the replacing one is asked for,
        // which writes U+FFFD. Passing false for ensure_ascii leaves other non-ASCII text as raw
        // UTF-8, and -1 gives the compact form.
        EXPECT_EQ(response.body,
                  R"({"id":1,"jsonrpc":"2.0","result":)" +
                      result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}");
    }
}

// The tool gets its arguments as JSON text and can count on an object: missing arguments and an
// array both become "{}".
TEST_F(LocalMCPProtocolServerTest, HandsTheToolItsArgumentsOrAnEmptyObject) {
    struct Case {
        const char* name;
        nlohmann::json params;
        std::string arguments;
    };
    // nlohmann::json sorts object keys, so the expected text has "a" before "b" although they are
    // written the other way round here.
    const Case cases[] = {
        {"absent", {{"name", "list_tasks"}}, "{}"},
        {"an array", {{"name", "list_tasks"}, {"arguments", {1}}}, "{}"},
        {"an object",
         {{"name", "list_tasks"}, {"arguments", {{"b", 2}, {"a", "\u00e9"}}}},
         "{\"a\":\"\u00e9\",\"b\":2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, calls[0] would still be the call of an earlier case.
        tools->calls.clear();
        EXPECT_EQ(handle(post(toolCall(7, c.params))).status, 200);
        ASSERT_EQ(tools->calls.size(), 1U);
        EXPECT_EQ(tools->calls[0].arguments, c.arguments);
    }
}

// Unlike an array, a string, number or boolean is not turned into an empty object. Running the
// tool without the arguments the client meant to send would hide the mistake.
TEST_F(LocalMCPProtocolServerTest, RefusesArgumentsOfAnotherKindAsInvalidParams) {
    struct Case {
        const char* name;
        nlohmann::json arguments;
    };
    const Case cases[] = {
        // The arguments' JSON text, as a client that encodes them twice sends them.
        {"a string", R"({"workspace_id":"w1"})"},
        {"a number", 1},
        {"a boolean", true},
    };
    tools->calls.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto response =
            handle(post(toolCall(8, {{"name", "list_tasks"}, {"arguments", c.arguments}})));

        // The HTTP exchange itself succeeded, so the failure is told only in the JSON-RPC body.
        EXPECT_EQ(response.status, 200);
        const auto body = bodyOf(response);
        // value() gives null for a missing member, so an answer without an error fails the
        // comparison instead of reading a key that is not there.
        EXPECT_EQ(body.value("error", nlohmann::json()),
                  (nlohmann::json{{"code", -32602}, {"message", "Invalid tool call"}}));
        EXPECT_EQ(body.value("id", nlohmann::json()), 8);
    }
    EXPECT_TRUE(tools->calls.empty());
}

// A call without a name and one without params get the same invalid-params error, while a method
// the server does not offer gets -32601. None of these, nor a ping, may reach the tool.
TEST_F(LocalMCPProtocolServerTest, AnswersJSONRPCErrorsForBadCallsAndUnknownMethods) {
    tools->calls.clear();
    const auto nameless =
        bodyOf(handle(post(toolCall(3, {{"arguments", nlohmann::json::object()}}))));
    EXPECT_EQ(nameless["error"],
              (nlohmann::json{{"code", -32602}, {"message", "Invalid tool call"}}));
    EXPECT_EQ(nameless["id"], 3);
    const auto paramless =
        bodyOf(handle(post(R"({"jsonrpc":"2.0","id":6,"method":"tools/call"})")));
    EXPECT_EQ(paramless["error"],
              (nlohmann::json{{"code", -32602}, {"message", "Invalid tool call"}}));

    const auto prompts =
        bodyOf(handle(post(R"({"jsonrpc":"2.0","id":4,"method":"prompts/list"})")));
    EXPECT_EQ(prompts["error"],
              (nlohmann::json{{"code", -32601}, {"message", "Method not found"}}));

    const auto ping = bodyOf(handle(post(R"({"jsonrpc":"2.0","id":5,"method":"ping"})")));
    // A ping succeeds with an empty object, not with null.
    EXPECT_EQ(ping["result"], nlohmann::json::object());
    EXPECT_TRUE(tools->calls.empty());
}

// Cancels a caller while its tool call is running and follows the effect to the tool's token, to
// the transport and to the answer.
TEST_F(LocalMCPProtocolServerTest, ACallAfterStopOrCancelledIsRefused) {
    tools->holdAnswers();
    runtime::CancellationSource caller;
    auto call = server->handle(post(toolCall(1, {{"name", "list_tasks"}})), caller.token());
    // The call must have reached the tool before the cancellation; earlier than that, the request
    // would end in a plain 503 instead.
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 1; }));

    caller.cancel();
    // The tool is still held here, so the answer has to come from the cancellation and not from
    // the tool.
    const auto answer = bodyOf(runtime::runToCompletion(std::move(call)));

    EXPECT_TRUE(tools->calls[0].token.isCancelled());
    EXPECT_EQ(answer["error"],
              (nlohmann::json{{"code", -32603}, {"message", "Request cancelled"}}));
    EXPECT_EQ(answer["id"], 1);
    ASSERT_EQ(transport->requests.size(), 2U);
    // The notification names the forwarded id, not the client's 1, because the forwarded id is the
    // one the transport saw the call under.
    EXPECT_EQ(nlohmann::json::parse(*transport->requests[1].body),
              (nlohmann::json{{"jsonrpc", "2.0"},
                              {"method", "notifications/cancelled"},
                              {"params",
                               {{"requestId", "quorla-" + server->processID() + "-1"},
                                {"reason", "HTTP request ended"}}}}));
    EXPECT_EQ(transport->requests[1].headers, transport->requests[0].headers);
    EXPECT_EQ(transport->requests[1].path, "/mcp");
    // Exactly one message goes out for the call, so the cancellation error is not followed by a
    // second answer.
    ASSERT_EQ(transport->sent.size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(transport->sent[0])["error"]["message"], "Request cancelled");
}

// Reading the limit is asynchronous, so a request can end between its arrival and its forwarding.
// Nothing has been forwarded at that point, hence a bare 503 and no cancellation notification.
TEST_F(LocalMCPProtocolServerTest, ACallWhoseRequestEndsWhileItsLimitIsReadNeverRuns) {
    for (const bool stopping : {false, true}) {
        SCOPED_TRACE(stopping ? "server stopped" : "request ended");
        // Each round needs its own set, because a server that has been stopped no longer runs tool
        // calls.
        const auto held = std::make_shared<ScriptedToolCalls>();
        held->holdLimit();
        const auto heldTransport = std::make_shared<RecordingStatelessHTTPTransport>();
        const auto heldServer =
            LocalMCPProtocolServer::create(kPort, app_logic::LocalMCPTools::definitions(),
                                           ScriptedToolCalls::responseByteLimit(held),
                                           ScriptedToolCalls::callTool(held), heldTransport);
        heldServer->start();
        runtime::CancellationSource caller;
        auto call = heldServer->handle(post(toolCall(1, {{"name", "list_tasks"}})), caller.token());
        ASSERT_TRUE(runtime::runUntil([&] { return held->limitReadings == 1; }));

        if (stopping) {
            heldServer->stop();
        } else {
            caller.cancel();
        }
        // Released only after the request has ended, so that the limit arrives for a call that
        // must not go on.
        held->release();

        EXPECT_EQ(runtime::runToCompletion(std::move(call)).status, 503);
        // Lets leftover work run, so that a tool call started late would be seen by the checks
        // below.
        runtime::runUntilIdle();
        EXPECT_TRUE(held->calls.empty());
        EXPECT_TRUE(heldTransport->requests.empty());
        heldServer->stop();
    }
}

// A second start brings back plain protocol answers such as ping, but tool calls stay refused with
// the cancellation error. The client still gets its own id back.
TEST_F(LocalMCPProtocolServerTest, AfterStopToolCallsAreRefusedForGoodEvenWhenStartedAgain) {
    server->stop();
    server->start();

    const auto answer = bodyOf(handle(post(toolCall(1, {{"name", "list_tasks"}}))));

    EXPECT_EQ(answer,
              (nlohmann::json{{"jsonrpc", "2.0"},
                              {"id", 1},
                              {"error", {{"code", -32603}, {"message", "Request cancelled"}}}}));
    EXPECT_TRUE(tools->calls.empty());
    EXPECT_EQ(bodyOf(handle(post(R"({"jsonrpc":"2.0","id":2,"method":"ping"})")))["result"],
              nlohmann::json::object());
}

}  // namespace
}  // namespace quorla::local_mcp
