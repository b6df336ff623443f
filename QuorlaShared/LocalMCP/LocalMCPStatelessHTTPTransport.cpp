/*
 * Matches HTTP requests to JSON-RPC responses that arrive separately. A request is checked, its
 * promise is stored under the encoded id, and its message goes to the connected handler; the
 * coroutine then sleeps until send() brings a response with the same id or stop() answers in its
 * place. Messages that expect no response are handed over and acknowledged at once. The map of
 * waiting promises is the state that links these calls, and an id stays taken until its entry is
 * removed.
 */
#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"

#include <algorithm>
#include <utility>

#include "Domain/Text/AsciiCase.h"
#include "LocalMCP/LocalMCPJSONMembers.h"
#include "LocalMCP/LocalMCPJSONRPCMessage.h"

namespace quorla::local_mcp {

namespace {

const std::map<std::string, std::string> kJSONHeaders = {{"Content-Type", "application/json"}};

LocalMCPTransportError refusal(int status, int code, std::string message) {
    return {.status = status,
            .error = {.code = code, .message = std::move(message)},
            .sessionID = std::nullopt,
            .headers = kJSONHeaders};
}

// The media type of one list entry, without parameters and spaces, in lower case.
std::string mediaType(std::string_view entry) {
    // Without a semicolon find gives npos and substr keeps the whole entry. " Application/JSON ;
    // charset=utf-8" ends up as "application/json".
    entry = entry.substr(0, entry.find(';'));
    const auto first = entry.find_first_not_of(" \t");
    // A blank entry has to leave here, since substr would throw on npos. The empty result matches
    // no media type.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = entry.find_last_not_of(" \t");
    return domain::asciiLowercased(entry.substr(first, last - first + 1));
}

// Walks the comma-separated list one entry at a time: for "text/event-stream, application/json"
// the first round finds no match and cuts through the comma, and the second round matches.
bool acceptsJSON(std::string_view accept) {
    for (;;) {
        const auto comma = accept.find(',');
        const auto type = mediaType(accept.substr(0, comma));
        if (type == "application/json" || type == "application/*" || type == "*/*") {
            return true;
        }
        // The last entry must end the loop here: npos + 1 wraps to 0, so remove_prefix would cut
        // nothing and the loop would never finish.
        if (comma == std::string_view::npos) {
            return false;
        }
        accept.remove_prefix(comma + 1);
    }
}

std::optional<LocalMCPTransportError> validate(const LocalMCPHTTPRequest& request) {
    const auto header = [&](const char* name) -> std::optional<std::string_view> {
        const auto found = request.headers.find(name);
        if (found == request.headers.end()) {
            return std::nullopt;
        }
        return found->second;
    };
    const auto accept = header("accept");
    if (!accept || !acceptsJSON(*accept)) {
        return refusal(406, LocalMCPJSONRPCError::kInvalidRequest,
                       "Not Acceptable: Client must accept application/json");
    }
    const auto contentType = header("content-type");
    if (!contentType || mediaType(*contentType) != "application/json") {
        return refusal(415, LocalMCPJSONRPCError::kInvalidRequest,
                       "Unsupported Media Type: Content-Type must be application/json");
    }
    // The version header is optional: a request without it passes, and only a value outside the
    // supported list is refused.
    if (const auto version = header("mcp-protocol-version");
        version && std::ranges::find(kSupportedProtocolVersions, *version) ==
                       kSupportedProtocolVersions.end()) {
        return refusal(400, LocalMCPJSONRPCError::kInvalidRequest,
                       "Bad Request: Unsupported protocol version");
    }
    return std::nullopt;
}

// Tells two shapes apart by "method". With it, the message is a request or a notification, and an
// "id" must be decodable if present. Without it, the message is a response and needs a decodable
// id plus a result or an error, so {"jsonrpc":"2.0","id":1} is rejected.
bool isJSONRPCMessage(const nlohmann::json& message) {
    if (!message.is_object()) {
        return false;
    }
    const auto version = message.find("jsonrpc");
    if (version == message.end() || *version != "2.0") {
        return false;
    }
    const auto method = message.find("method");
    if (method != message.end()) {
        return method->is_string() && (!message.contains("id") || decodeRequestID(message));
    }
    return decodeRequestID(message) && (message.contains("result") || message.contains("error"));
}

// The map key is itself JSON text, so parsing it restores the id with its type: key 1 becomes a
// number, key "1" a string.
std::string serverStopped(const std::string& idText) {
    return encodeJSONRPC(
        errorResponse(nlohmann::json::parse(idText),
                      {.code = LocalMCPJSONRPCError::kInternalError, .message = "Server stopped"}));
}

}  // namespace

// Wakes the requests still waiting. After its await, handleParsedRequest uses only its own locals
// and a constant, so it can finish once the transport is gone.
LocalMCPStatelessHTTPTransport::~LocalMCPStatelessHTTPTransport() {
    stop();
}

void LocalMCPStatelessHTTPTransport::connect(MessageHandler handler) {
    handler_ = std::move(handler);
}

QCoro::Task<LocalMCPTransportAnswer> LocalMCPStatelessHTTPTransport::handleRequest(
    LocalMCPHTTPRequest request) {
    // Parsing comes before the move below, because the view points into request's body. The parsed
    // value owns its strings and does not depend on that body later.
    auto message =
        parseJSONRPC(request.body ? std::string_view(*request.body) : std::string_view());
    auto answer = co_await handleParsedRequest(std::move(request), std::move(message));
    co_return answer;
}

QCoro::Task<LocalMCPTransportAnswer> LocalMCPStatelessHTTPTransport::handleParsedRequest(
    LocalMCPHTTPRequest request, nlohmann::json message) {
    auto refused = validate(request);
    if (refused) {
        co_return std::move(*refused);
    }
    static const std::string kNoBody;
    const std::string& body = request.body ? *request.body : kNoBody;
    if (message.is_discarded()) {
        co_return refusal(400, LocalMCPJSONRPCError::kParseError, "Parse error");
    }
    if (!isJSONRPCMessage(message)) {
        co_return refusal(400, LocalMCPJSONRPCError::kInvalidRequest, "Invalid Request");
    }
    // A notification lacks the id and a response lacks the method; neither has an answer to wait
    // for. They are accepted even when no handler is connected.
    if (!message.contains("method") || !message.contains("id")) {
        if (handler_) {
            handler_(message, body);
        }
        co_return LocalMCPTransportAccepted{.headers = {}};
    }

    const std::string idText = encodeJSONRPC(message.at("id"));
    if (!handler_) {
        co_return LocalMCPTransportData{.body = serverStopped(idText), .headers = kJSONHeaders};
    }
    if (waiting_.contains(idText)) {
        co_return refusal(400, LocalMCPJSONRPCError::kInvalidRequest,
                          "Invalid Request: id already in use");
    }
    // The map gets a copy of the promise, and resolving that copy wakes the wait on this one. It
    // must be stored before the handler runs, or a send() made from inside the handler would find
    // nobody waiting and the request would hang.
    runtime::Promise<std::string> response;
    waiting_.emplace(idText, response);
    // The handler may answer at once, through send().
    handler_(message, body);
    // Awaited apart: g++ 12 double-destroys what a braced initializer around an await holds.
    std::string answer = co_await response.wait();
    co_return LocalMCPTransportData{.body = std::move(answer), .headers = kJSONHeaders};
}

// Returns false for text that cannot be scanned, for messages with a "method" (the server's own
// requests and notifications), for a missing id and for an id nobody waits on.
bool LocalMCPStatelessHTTPTransport::send(std::string_view json) {
    // Only the top level's "id" and "method" matter here; a result as large as the tool catalogue
    // is scanned, not built.
    const auto members = topLevelMembers(json);
    if (!members) {
        return false;
    }
    const LocalMCPJSONMember* id = nullptr;
    for (const auto& member : *members) {
        if (member.name == "method") {
            return false;
        }
        // The last of repeated names counts, as when the text is parsed.
        if (member.name == "id") {
            id = &member;
        }
    }
    if (!id) {
        return false;
    }
    // Ids are kept as encodeJSONRPC writes them, which is what our own answers carry: a hit on the
    // bytes as they are is the hit their new encoding would give, without parsing them.
    auto found = waiting_.find(id->value);
    if (found == waiting_.end()) {
        found = waiting_.find(encodeJSONRPC(parseJSONRPC(id->value)));
    }
    if (found == waiting_.end()) {
        return false;
    }
    found->second.resolve(std::string(json));
    // Removing the entry frees the id for a later request, and a second response with this id gets
    // false.
    waiting_.erase(found);
    return true;
}

// The handler goes first, so a request arriving from now on is answered as stopped instead of
// waiting. The map is emptied before any promise is resolved, so code woken by a resolve cannot
// disturb the loop. A repeated call finds nothing left to answer.
void LocalMCPStatelessHTTPTransport::stop() {
    handler_ = nullptr;
    for (const auto& [idText, response] : std::exchange(waiting_, {})) {
        response.resolve(serverStopped(idText));
    }
}

}  // namespace quorla::local_mcp
