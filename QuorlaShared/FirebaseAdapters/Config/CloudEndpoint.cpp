/*
 * Splits a configured server address into its parts or answers with one of two refusals. The form
 * is checked in full before the http rule, so an http text with both a bad port and a remote host
 * is refused as invalid, not as insecure.
 */
#include "FirebaseAdapters/Config/CloudEndpoint.h"

#include "AppLogic/Web/WebUrl.h"
#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {

std::expected<CloudEndpoint, CloudEndpointRefusal> parseCloudEndpoint(std::string_view text) {
    const auto parts = rpc_contract::parseUrlParts(text);
    if (!parts || !parts->scheme || (*parts->scheme != "http" && *parts->scheme != "https") ||
        !parts->host || parts->user || parts->password || parts->query || parts->fragment) {
        return std::unexpected(CloudEndpointRefusal::invalid);
    }
    const auto host = rpc_contract::canonicalUrlHost(*parts->host);
    if (!host) {
        return std::unexpected(CloudEndpointRefusal::invalid);
    }
    const bool plain = *parts->scheme == "http";
    // The scheme's port holds only while the text names none: https alone gives 443, https with
    // ":8443" gives 8443, and ":0" is refused.
    std::uint16_t port = plain ? 80 : 443;
    if (parts->port) {
        const auto number = app_logic::urlPortNumber(parts->port);
        if (!number || *number == 0) {
            return std::unexpected(CloudEndpointRefusal::invalid);
        }
        port = static_cast<std::uint16_t>(*number);
    }
    // Judges the canonical host, the same one the endpoint carries, rather than the spelling in
    // the text.
    if (plain && !rpc_contract::isLoopbackHost(*host)) {
        return std::unexpected(CloudEndpointRefusal::insecure);
    }
    return CloudEndpoint{
        .url = std::string(text), .plain = plain, .host = *host, .port = port, .path = parts->path};
}

}  // namespace quorla::firebase_adapters
