// The real stateless transport, recording every request and send that reaches it.
#pragma once

#include <string>
#include <vector>

#include "LocalMCP/LocalMCPStatelessHTTPTransport.h"

namespace quorla::local_mcp {

class RecordingStatelessHTTPTransport final : public LocalMCPStatelessHTTPTransport {
public:
    QCoro::Task<LocalMCPTransportAnswer> handleParsedRequest(LocalMCPHTTPRequest request,
                                                             nlohmann::json message) override;
    bool send(std::string_view json) override;

    std::vector<LocalMCPHTTPRequest> requests;
    std::vector<std::string> sent;
};

}  // namespace quorla::local_mcp
