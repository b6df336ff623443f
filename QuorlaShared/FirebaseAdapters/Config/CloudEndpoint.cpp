#include "FirebaseAdapters/Config/CloudEndpoint.h"

#include <algorithm>

#include "AppLogic/Web/UrlHost.h"
#include "AppLogic/Web/WebUrl.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {

namespace {

// A canonical IPv4 host: four dot-separated decimal parts. A name may also begin with "127.".
bool isIPv4Address(std::string_view host) {
    int parts = 0;
    for (std::size_t start = 0; start <= host.size(); ++parts) {
        const auto end = std::min(host.find('.', start), host.size());
        const auto part = host.substr(start, end - start);
        if (part.empty() ||
            !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

bool isLoopbackHost(std::string_view canonicalHost) {
    return canonicalHost == "localhost" || canonicalHost == "[::1]" ||
           (canonicalHost.starts_with("127.") && isIPv4Address(canonicalHost));
}

std::expected<CloudEndpoint, CloudEndpointRefusal> parseCloudEndpoint(std::string_view text) {
    const auto parts = rpc_contract::parseUrlParts(text);
    if (!parts || !parts->scheme || (*parts->scheme != "http" && *parts->scheme != "https") ||
        !parts->host || parts->user || parts->password || parts->query || parts->fragment) {
        return std::unexpected(CloudEndpointRefusal::invalid);
    }
    const auto host = app_logic::canonicalUrlHost(*parts->host);
    if (!host) {
        return std::unexpected(CloudEndpointRefusal::invalid);
    }
    const bool plain = *parts->scheme == "http";
    std::uint16_t port = plain ? 80 : 443;
    if (parts->port) {
        const auto number = app_logic::urlPortNumber(parts->port);
        if (!number || *number == 0) {
            return std::unexpected(CloudEndpointRefusal::invalid);
        }
        port = static_cast<std::uint16_t>(*number);
    }
    if (plain && !isLoopbackHost(*host)) {
        return std::unexpected(CloudEndpointRefusal::insecure);
    }
    return CloudEndpoint{
        .url = std::string(text), .plain = plain, .host = *host, .port = port, .path = parts->path};
}

}  // namespace quorla::firebase_adapters
