/*
 * Fetches the client description, turns it into headers and writes them onto the outgoing request,
 * or ends the call with an error.
 */
#include "RPC/Metadata/ClientMetadataInterceptor.h"

#include <exception>
#include <utility>

#include "AppLogic/Config/ClientMetadata.h"
#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "RPC/Metadata/ClientMetadataHeaders.h"

namespace quorla::rpc {

ClientMetadataInterceptor::ClientMetadataInterceptor(
    std::shared_ptr<const app_logic::ClientMetadataProviding> provider)
    : provider_(std::move(provider)) {}

std::expected<UnaryRequest, RPCClientError> ClientMetadataInterceptor::interceptUnaryRequest(
    UnaryRequest request) {
    std::map<std::string, std::string> headers;
    try {
        // The whole map is built before the request is touched, so a throwing provider never
        // leaves it half filled.
        headers = clientMetadataHeaders(provider_->get());
    } catch (...) {
        RPCClientError error;
        error.code = static_cast<int>(app_logic::RPCStatusCode::invalidArgument);
        error.underlying = std::current_exception();
        return std::unexpected(std::move(error));
    }
    for (auto& [name, value] : headers) {
        // Assignment replaces the header's whole value list; appending would send an older value
        // alongside.
        request.headers[name] = {std::move(value)};
    }
    return request;
}

}  // namespace quorla::rpc
