/*
 * Swaps ids around one await on the stateless transport: the request leaves with a forwarded id,
 * and the answer is rebuilt with the client's id before it is measured against the limit. Both
 * handleRequest() overloads end on this path when the message carries a usable id; the others skip
 * the swap and the limit. While the answer is awaited, a cancelled token starts
 * sendCancellation(), which makes that same await return. The counter behind the forwarded ids is
 * the one member that changes after construction.
 */
#include "LocalMCP/LocalMCPMultiplexedStatelessHTTPTransport.h"

#include <algorithm>
#include <utility>

#include "LocalMCP/LocalMCPJSONMembers.h"
#include "LocalMCP/LocalMCPJSONRPCMessage.h"
#include "LocalMCP/LocalMCPOversizeAnswer.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_mcp {

namespace {

// The answer with the client's id again; unchanged when it is no Data answer holding an object.
// The other members keep their bytes: the answer may be the whole tool catalogue, which a parse
// and a new encoding would copy for nothing.
LocalMCPTransportAnswer restoreClientID(LocalMCPTransportAnswer answer,
                                        const LocalMCPRequestID& clientID,
                                        const std::optional<std::int64_t>& limit) {
    auto* data = std::get_if<LocalMCPTransportData>(&answer);
    if (!data) {
        return answer;
    }
    // Accepted, Ok and Error answers have left above; a body that is no object leaves below, in
    // both cases unmeasured.
    const auto members = topLevelMembers(data->body);
    if (!members) {
        return answer;
    }
    const std::string id = R"("id":)" + encodeJSONRPC(requestIDJSON(clientID));
    std::string body(1, '{');
    body.reserve(data->body.size() + id.size());
    const auto separate = [&body] {
        if (body.size() > 1) {
            body += ',';
        }
    };
    // In the place of the first "id", or first of all when there is none; later ones are dropped.
    bool idWritten = std::ranges::none_of(
        *members, [](const LocalMCPJSONMember& member) { return member.name == "id"; });
    // Nothing has been written yet when this is true: no member is named "id", so the id goes
    // first and the loop finds nothing to replace. With client id 7, {"result":{}} becomes
    // {"id":7,"result":{}}.
    if (idWritten) {
        body += id;
    }
    for (const auto& member : *members) {
        if (member.name == "id") {
            if (!idWritten) {
                separate();
                body += id;
                idWritten = true;
            }
            continue;
        }
        separate();
        body += '"';
        // The raw name is put back between quotes as it stood, so its escapes need no second
        // encoding.
        body += member.rawName;
        body += R"(":)";
        body += member.value;
    }
    body += '}';
    // Measured after the swap, because the client's id may be longer or shorter than the forwarded
    // one. With a limit of 1000, a body of 1000 bytes stays and one of 1001 is replaced; the
    // headers are kept either way.
    if (limit && static_cast<std::int64_t>(body.size()) > *limit) {
        body = oversizeAnswerBody(clientID);
    }
    return LocalMCPTransportData{.body = std::move(body), .headers = std::move(data->headers)};
}

}  // namespace

LocalMCPMultiplexedStatelessHTTPTransport::LocalMCPMultiplexedStatelessHTTPTransport(
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport,
    const rpc_contract::UuidRandomness& random)
    : transport_(std::move(transport)),
      processID_(rpc_contract::makeUuidV4(random, rpc_contract::UuidLetterCase::upper)) {}

QCoro::Task<LocalMCPTransportAnswer> LocalMCPMultiplexedStatelessHTTPTransport::handleRequest(
    LocalMCPHTTPRequest request, std::optional<std::int64_t> limit,
    runtime::CancellationToken token) {
    if (!request.body) {
        auto unchanged = co_await transport_->handleRequest(std::move(request));
        co_return unchanged;
    }
    // Parsed in a statement of its own: the call below moves the request away, and the order in
    // which arguments are evaluated is not fixed.
    auto message = parseJSONRPC(*request.body);
    auto answer =
        co_await handleRequest(std::move(request), std::move(message), limit, std::move(token));
    co_return answer;
}

QCoro::Task<LocalMCPTransportAnswer> LocalMCPMultiplexedStatelessHTTPTransport::handleRequest(
    LocalMCPHTTPRequest request, nlohmann::json message, std::optional<std::int64_t> limit,
    runtime::CancellationToken token) {
    // This copy keeps the transport alive across the await, after which no member is touched.
    const auto transport = transport_;
    const auto clientID = decodeRequestID(message);
    if (!clientID) {
        auto unchanged =
            co_await transport->handleParsedRequest(std::move(request), std::move(message));
        co_return unchanged;
    }
    // Raised before use, so the first request ends in "-1". The process id keeps the ids of two
    // instances apart.
    const std::string forwardedID = "quorla-" + processID_ + "-" + std::to_string(++sequence_);
    message["id"] = forwardedID;
    // Copies, since the original request moves into the cancellation callback below. The body is
    // encoded from the changed message, so text and parsed form carry the same id.
    LocalMCPHTTPRequest forwarded{.method = request.method,
                                  .path = request.path,
                                  .headers = request.headers,
                                  .body = encodeJSONRPC(message)};

    // The request is not read again here: the cancellation takes it.
    auto registration = token.onCancel([transport, forwardedID, request = std::move(request)] {
        // The callback cannot await, so the work runs as a task of its own; sendCancellation()
        // takes its arguments by value and does not depend on the callback's captures.
        runtime::spawn([transport, forwardedID, request] {
            return sendCancellation(transport, forwardedID, request);
        });
    });
    auto answer = co_await transport->handleParsedRequest(std::move(forwarded), std::move(message));
    // Once the answer is here, a later cancellation must not report a finished request as
    // cancelled.
    registration.reset();
    co_return restoreClientID(std::move(answer), *clientID, limit);
}

QCoro::Task<void> LocalMCPMultiplexedStatelessHTTPTransport::sendCancellation(
    std::shared_ptr<LocalMCPStatelessHTTPTransport> transport, std::string requestID,
    LocalMCPHTTPRequest request) {
    // Names the forwarded id, the one the server was given; the client's own id would match
    // nothing there.
    const nlohmann::json notification = {
        {"jsonrpc", "2.0"},
        {"method", "notifications/cancelled"},
        {"params", {{"requestId", requestID}, {"reason", "HTTP request ended"}}}};
    // Built apart: g++ 12 double-destroys a braced temporary inside an await.
    LocalMCPHTTPRequest cancellation{.method = "POST",
                                     .path = std::move(request.path),
                                     .headers = std::move(request.headers),
                                     .body = encodeJSONRPC(notification)};
    co_await transport->handleRequest(std::move(cancellation));
    // Sent after the notification has been handled: this error response answers the forwarded id,
    // which ends the wait in handleRequest().
    transport->send(
        encodeJSONRPC(errorResponse(requestID, {.code = LocalMCPJSONRPCError::kInternalError,
                                                .message = "Request cancelled"})));
}

}  // namespace quorla::local_mcp
