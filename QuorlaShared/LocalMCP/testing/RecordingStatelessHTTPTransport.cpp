/*
 * Copies each request and each sent text into a public list, then hands it to the base transport,
 * so the lists also hold what the base refuses.
 */
#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"

#include <nlohmann/json.hpp>

namespace quorla::local_mcp {

QCoro::Task<LocalMCPTransportAnswer> RecordingStatelessHTTPTransport::handleParsedRequest(
    LocalMCPHTTPRequest request, nlohmann::json message) {
    // Copied before the request is moved on below.
    requests.push_back(request);
    auto answer = co_await LocalMCPStatelessHTTPTransport::handleParsedRequest(std::move(request),
                                                                               std::move(message));
    co_return answer;
}

bool RecordingStatelessHTTPTransport::send(std::string_view json) {
    sent.emplace_back(json);
    return LocalMCPStatelessHTTPTransport::send(json);
}

}  // namespace quorla::local_mcp
