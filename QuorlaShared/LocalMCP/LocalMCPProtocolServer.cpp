/*
 * Turns one HTTP request into one JSON-RPC exchange. handle() checks the address, then the state,
 * then the body, and passes the parsed message to the multiplexer, whose answer toHTTPResponse()
 * maps back to a status, headers and body. start() connects the JSON-RPC server to the same
 * transport the multiplexer forwards to, and its registered handlers produce the results. started_
 * ties the two sides together: handle() reads it on entry and again after waiting for the byte
 * limit, so a stop() in between is noticed.
 */
#include "LocalMCP/LocalMCPProtocolServer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "FirestoreContract/FirestoreJSON.h"
#include "LocalMCP/LocalMCPJSONRPCMessage.h"
#include "LocalMCP/LocalMCPJSONRPCServer.h"
#include "LocalMCP/LocalMCPMultiplexedStatelessHTTPTransport.h"
#include "LocalMCP/LocalMCPOversizeAnswer.h"
#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"

namespace quorla::local_mcp {

namespace {

LocalMCPHTTPResponse bareStatus(int status) {
    return {.status = status, .headers = {}, .body = std::nullopt};
}

// Visits the answer through non-const references, so headers and bodies are moved out and a large
// body is not copied.
LocalMCPHTTPResponse toHTTPResponse(LocalMCPTransportAnswer answer) {
    struct Mapping {
        LocalMCPHTTPResponse operator()(LocalMCPTransportAccepted& accepted) const {
            return {.status = 202, .headers = std::move(accepted.headers), .body = std::nullopt};
        }
        LocalMCPHTTPResponse operator()(LocalMCPTransportOk& ok) const {
            return {.status = 200, .headers = std::move(ok.headers), .body = std::nullopt};
        }
        LocalMCPHTTPResponse operator()(LocalMCPTransportData& data) const {
            return {
                .status = 200, .headers = std::move(data.headers), .body = std::move(data.body)};
        }
        LocalMCPHTTPResponse operator()(LocalMCPTransportError& error) const {
            // No request id is at hand here, so the error response carries null in its place.
            return {.status = error.status,
                    .headers = std::move(error.headers),
                    .body = encodeJSONRPC(errorResponse(nullptr, error.error))};
        }
    };
    return std::visit(Mapping{}, answer);
}

nlohmann::json toolsListResult(std::span<const app_logic::LocalMCPToolDefinition> definitions) {
    auto tools = nlohmann::json::array();
    for (const auto& definition : definitions) {
        // Parsed so that the schema is nested in the result as JSON; the text itself would arrive
        // as a quoted string.
        auto schema = parseJSONRPC(definition.inputSchema);
        // Failing here stops start() before any method is registered, so a bad schema shows up at
        // once and not in a client's tools/list.
        if (schema.is_discarded()) {
            throw std::invalid_argument("input schema of " + definition.name + " is no JSON");
        }
        tools.push_back({{"name", definition.name},
                         {"title", definition.title},
                         {"description", definition.description},
                         {"inputSchema", std::move(schema)},
                         {"annotations",
                          {{"title", definition.title},
                           {"readOnlyHint", definition.readOnly},
                           {"destructiveHint", definition.destructive},
                           {"idempotentHint", definition.idempotent},
                           {"openWorldHint", false}}}});
    }
    return {{"tools", std::move(tools)}};
}

// Agrees on the client's protocol version when it is in the supported list; otherwise the list's
// first entry is offered, so the order of that list matters.
nlohmann::json initializeResult(const nlohmann::json& params) {
    std::string version(kSupportedProtocolVersions.front());
    // find() returns end() on a value that is no object, so absent params lead to the default
    // version as well.
    if (const auto asked = params.find("protocolVersion");
        asked != params.end() && asked->is_string() &&
        std::ranges::find(kSupportedProtocolVersions, asked->get<std::string>()) !=
            kSupportedProtocolVersions.end()) {
        version = asked->get<std::string>();
    }
    return {{"protocolVersion", version},
            {"capabilities", {{"tools", nlohmann::json::object()}}},
            {"serverInfo", {{"name", "quorla"}, {"version", "1.0.0"}}}};
}

// The call's name and arguments from the request's params: an object, {} when absent, null or an
// array. A string, number or boolean is refused: a client that sent its arguments encoded as a
// text would otherwise run the tool with none.
std::pair<std::string, std::string> toolCall(const nlohmann::json& params) {
    const auto name = params.find("name");
    const auto arguments = params.find("arguments");
    // is_primitive() is true for null too, hence the extra test. The arguments {"a":1} pass as
    // they are, [] and null become "{}", and "{\"a\":1}" sent as a string is refused.
    if (name == params.end() || !name->is_string() ||
        (arguments != params.end() && arguments->is_primitive() && !arguments->is_null())) {
        throw LocalMCPJSONRPCError{.code = LocalMCPJSONRPCError::kInvalidParams,
                                   .message = "Invalid tool call"};
    }
    return {name->get<std::string>(),
            arguments != params.end() && arguments->is_object() ? encodeJSONRPC(*arguments) : "{}"};
}

// The text of {"content": [{"type": "text", "text": the result's text}], "isError"} as
// encodeJSONRPC writes it; only the text is encoded, as a single string value.
std::string toolCallResultText(app_logic::LocalMCPToolResult result) {
    // The keys stand in alphabetical order, as nlohmann::json sorts them. A result {"a":1} without
    // error gives {"content":[{"text":"{\"a\":1}","type":"text"}],"isError":false}.
    std::string text = R"({"content":[{"text":)";
    text += encodeJSONRPC(nlohmann::json(std::move(result.json)));
    text += R"(,"type":"text"}],"isError":)";
    text += result.isError ? "true}" : "false}";
    return text;
}

// The screening of steps 7 to 11: a single JSON-RPC 2.0 message object; none when refused.
std::optional<nlohmann::json> screenedMessage(const std::string& body) {
    // Runs on the raw text, so a body nested too deep is refused before a tree is built from it.
    if (nestsDeeperThan(body, firestore::kMaximumJsonNestingDepth)) {
        return std::nullopt;
    }
    auto message = parseJSONRPC(body);
    // Covers text that is no JSON as well, since a discarded value is no object, and batches,
    // which are arrays.
    if (!message.is_object()) {
        return std::nullopt;
    }
    const auto version = message.find("jsonrpc");
    const auto method = message.find("method");
    const auto params = message.find("params");
    // The end() tests come first in each pair, so no missing member is dereferenced. Params may be
    // absent, but "params":null is refused; an absent id marks a notification and passes, while an
    // id that cannot be decoded does not.
    if (version == message.end() || *version != "2.0" || method == message.end() ||
        !method->is_string() || method->get_ref<const std::string&>().empty() ||
        (params != message.end() && !params->is_object()) ||
        (message.contains("id") && !decodeRequestID(message))) {
        return std::nullopt;
    }
    return message;
}

}  // namespace

std::shared_ptr<LocalMCPProtocolServer> LocalMCPProtocolServer::create(
    std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> definitions,
    ResponseByteLimit responseByteLimit, LocalMCPToolDispatcher::CallTool callTool) {
    return create(port, definitions, std::move(responseByteLimit), std::move(callTool),
                  std::make_shared<LocalMCPStatelessHTTPTransport>());
}

std::shared_ptr<LocalMCPProtocolServer> LocalMCPProtocolServer::create(
    std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> definitions,
    ResponseByteLimit responseByteLimit, LocalMCPToolDispatcher::CallTool callTool,
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport) {
    // The constructor is private, which std::make_shared cannot reach. Shared ownership is
    // required, because handle() calls shared_from_this().
    return std::shared_ptr<LocalMCPProtocolServer>(
        new LocalMCPProtocolServer(port, definitions, std::move(responseByteLimit),
                                   std::move(callTool), std::move(transport)));
}

// Members are initialized in the order the header declares them: origin_ reads authority_, and
// multiplex_ reads transport_ after the parameter has been moved into it. Swapping those
// declarations would read members not yet built.
LocalMCPProtocolServer::LocalMCPProtocolServer(
    std::uint16_t port, std::span<const app_logic::LocalMCPToolDefinition> definitions,
    ResponseByteLimit responseByteLimit, LocalMCPToolDispatcher::CallTool callTool,
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport)
    : authority_("127.0.0.1:" + std::to_string(port)),
      origin_("http://" + authority_),
      definitions_(definitions.begin(), definitions.end()),
      dispatcher_(LocalMCPToolDispatcher::create(std::move(callTool))),
      server_(LocalMCPJSONRPCServer::create()),
      transport_(std::move(transport)),
      multiplex_(std::make_unique<LocalMCPMultiplexedStatelessHTTPTransport>(transport_)),
      responseByteLimit_(std::move(responseByteLimit)) {}

// The tools/call handler shares the dispatcher, which may therefore outlive this object and has to
// be stopped explicitly.
LocalMCPProtocolServer::~LocalMCPProtocolServer() {
    stop();
}

const std::string& LocalMCPProtocolServer::processID() const {
    return multiplex_->processID();
}

void LocalMCPProtocolServer::start() {
    if (started_) {
        return;
    }
    // Encoded once: every answer shares the text.
    const LocalMCPJSONRPCResult toolsList(toolsListResult(definitions_));
    server_->registerMethod(
        "tools/list",
        [toolsList](nlohmann::json, LocalMCPJSONRPCRequestContext, runtime::CancellationToken)
            -> QCoro::Task<LocalMCPJSONRPCResult> { co_return toolsList; });
    // Captures the dispatcher and not this object, so the handler does not depend on the protocol
    // server's lifetime. Captures live in the closure and not in the coroutine frame, so none may
    // be read after the await unless the closure is known to be alive.
    server_->registerMethod(
        "tools/call",
        [dispatcher = dispatcher_](
            nlohmann::json params, LocalMCPJSONRPCRequestContext,
            runtime::CancellationToken token) -> QCoro::Task<LocalMCPJSONRPCResult> {
            auto [name, arguments] = toolCall(params);
            auto result = co_await dispatcher->call(std::move(name), std::move(arguments), token);
            // Passes on text that is already encoded, so a large tool result is not parsed again
            // or built into a tree.
            co_return LocalMCPJSONRPCResult(
                std::make_shared<const std::string>(toolCallResultText(std::move(result))));
        });
    server_->start(transport_);
    server_->registerMethod("initialize",
                            [](nlohmann::json params, LocalMCPJSONRPCRequestContext,
                               runtime::CancellationToken) -> QCoro::Task<LocalMCPJSONRPCResult> {
                                co_return initializeResult(params);
                            });
    // Set last: handle() answers 503 until every method is registered, and a throw above leaves
    // the server not started.
    started_ = true;
}

void LocalMCPProtocolServer::stop() {
    // A handle() waiting for its byte limit sees this when it resumes and answers 503 without
    // calling the tool.
    started_ = false;
    dispatcher_->stop();
    server_->stop();
}

QCoro::Task<LocalMCPHTTPResponse> LocalMCPProtocolServer::handle(LocalMCPHTTPRequest request,
                                                                 runtime::CancellationToken token) {
    // Keeps this object, with multiplex_ and responseByteLimit_, alive across the awaits even if
    // the owner lets go meanwhile.
    const auto self = shared_from_this();
    if (const auto host = request.headers.find("host");
        host == request.headers.end() || host->second != authority_) {
        co_return bareStatus(421);
    }
    // Unlike Host, Origin may be missing, as clients other than browsers usually send none; when
    // present it must match exactly, so "null" gets 403.
    if (const auto origin = request.headers.find("origin");
        origin != request.headers.end() && origin->second != origin_) {
        co_return bareStatus(403);
    }
    if (request.path != "/mcp") {
        co_return bareStatus(404);
    }
    if (request.method != "POST") {
        co_return LocalMCPHTTPResponse{
            .status = 405, .headers = {{"Allow", "POST"}}, .body = std::nullopt};
    }
    // Comes after the address checks, so a wrong path gets 404 even while stopped, and before the
    // body is parsed, so no parsing is spent on a request that cannot be served.
    if (!started_ || token.isCancelled()) {
        co_return bareStatus(503);
    }
    // A body of exactly the maximum size still passes.
    if (!request.body || request.body->size() > kMaximumRequestBodyBytes) {
        co_return bareStatus(400);
    }
    auto message = screenedMessage(*request.body);
    if (!message) {
        co_return bareStatus(400);
    }

    std::optional<std::int64_t> limit;
    // at() cannot throw here, as screenedMessage() has made sure of the method. Other methods go
    // on without a limit.
    if (message->at("method") == "tools/call") {
        limit = co_await responseByteLimit_();
        // Reading the limit may wait, and a stop() or the request's end that came meanwhile must
        // not leave a tool running for nobody (a client answered 408 may well try again).
        if (!started_ || token.isCancelled()) {
            co_return bareStatus(503);
        }
        const auto id = decodeRequestID(*message);
        // The multiplexer does not measure the oversize answer it substitutes, so its size must
        // fit beforehand; a limit equal to that size is accepted. A call without an id gets no
        // such answer and skips the test.
        if (limit && id && *limit < static_cast<std::int64_t>(oversizeAnswerBody(*id).size())) {
            co_return bareStatus(400);
        }
    }
    // Hands over the parsed message, so the body is not parsed a second time. From here on the
    // multiplexer reacts to the token.
    auto answer = co_await multiplex_->handleRequest(std::move(request), std::move(*message), limit,
                                                     std::move(token));
    co_return toHTTPResponse(std::move(answer));
}

}  // namespace quorla::local_mcp
