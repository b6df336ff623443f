// A server address of the cloud configuration that replaces a production host.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace quorla::firebase_adapters {

// An absolute http or https URL with a host, as configured. `host` is the canonical host (an IPv6
// literal keeps its brackets), `port` the explicit port or the scheme's (80, 443), `path` as
// written, possibly empty.
struct CloudEndpoint {
    std::string url;
    bool plain = false;
    std::string host;
    std::uint16_t port = 0;
    std::string path;

    bool operator==(const CloudEndpoint&) const = default;
};

// How an endpoint text was refused.
enum class CloudEndpointRefusal {
    // Not an absolute http or https URL with a host; or with user information, a query, a
    // fragment or a port above 65535.
    invalid,
    // http to a host other than loopback: "localhost", 127.0.0.0/8 or [::1].
    insecure,
};

// The endpoint of `text`; the scheme must be written in lower case.
[[nodiscard]] std::expected<CloudEndpoint, CloudEndpointRefusal> parseCloudEndpoint(
    std::string_view text);

}  // namespace quorla::firebase_adapters
