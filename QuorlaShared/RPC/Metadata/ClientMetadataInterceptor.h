// Puts the client description on every request of a protocol client.
#pragma once

#include <memory>

#include "RPC/Protocol/GrpcWebClient.h"

namespace quorla::app_logic {
class ClientMetadataProviding;
}

namespace quorla::rpc {

// Reads the description once per request. Its ten headers replace any of the same name; every
// other header (such as "authorization") stays. When the description cannot be given, the request
// is not sent and the call ends with invalidArgument, the provider's error underneath.
class ClientMetadataInterceptor final : public UnaryInterceptor {
public:
    explicit ClientMetadataInterceptor(
        std::shared_ptr<const app_logic::ClientMetadataProviding> provider);

    [[nodiscard]] std::expected<UnaryRequest, RPCClientError> interceptUnaryRequest(
        UnaryRequest request) override;

private:
    std::shared_ptr<const app_logic::ClientMetadataProviding> provider_;
};

}  // namespace quorla::rpc
