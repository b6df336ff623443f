#include "LocalMCP/testing/RecordingStatelessHTTPTransport.h"

namespace quorla::local_mcp {

QCoro::Task<LocalMCPTransportAnswer> RecordingStatelessHTTPTransport::handleRequest(
    LocalMCPHTTPRequest request) {
    requests.push_back(request);
    auto answer = co_await LocalMCPStatelessHTTPTransport::handleRequest(std::move(request));
    co_return answer;
}

bool RecordingStatelessHTTPTransport::send(std::string_view json) {
    sent.emplace_back(json);
    return LocalMCPStatelessHTTPTransport::send(json);
}

}  // namespace quorla::local_mcp
