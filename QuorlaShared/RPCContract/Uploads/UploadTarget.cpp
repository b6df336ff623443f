/*
 * Decides whether the place and deadline a server names for an upload are acceptable, and returns
 * them as an UploadTarget or none. readUploadTarget checks the precondition header, the expiry's
 * presence and the URL before it converts the timestamp. Plain http passes only if the URL's
 * origin, rewritten in canonical form, equals the one the caller supplies.
 */
#include "RPCContract/Uploads/UploadTarget.h"

#include <cstdint>

#include <google/protobuf/timestamp.pb.h>

#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/TimestampConversion.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::uint32_t kDefaultHttpPort = 80;
constexpr std::uint32_t kMaxPort = 65535;

// The URL's origin written as the configuration writes a local server's origin; none unless the
// host is loopback, so a server can never send bytes in clear off this device.
std::optional<std::string> loopbackHttpOrigin(const UrlParts& parts) {
    // The host must be set; isUploadUrl checks that before it gets here.
    const auto host = canonicalUrlHost(*parts.host);
    if (!host || !isLoopbackHost(*host)) {
        return std::nullopt;
    }
    std::string origin = "http://" + *host;
    // A colon without a port counts as no port at all.
    if (parts.port && !parts.port->empty()) {
        std::uint32_t port = 0;
        for (const char digit : *parts.port) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            port = port * 10 + static_cast<std::uint32_t>(digit - '0');
            // Checking after each digit keeps the value at 655359 or less, so a long run of digits
            // cannot wrap around to a valid port.
            if (port > kMaxPort) {
                return std::nullopt;
            }
        }
        // The number is written back, not the text, so "08080" becomes ":8080" and "080" is
        // dropped as the default port.
        if (port != kDefaultHttpPort) {
            origin += ":" + std::to_string(port);
        }
    }
    return origin;
}

bool isUploadScheme(const UrlParts& parts, const std::optional<std::string>& plainHttpOrigin) {
    if (parts.scheme == "https") {
        return true;
    }
    // loopbackHttpOrigin may return none, which never equals the given origin.
    return parts.scheme == "http" && plainHttpOrigin &&
           loopbackHttpOrigin(parts) == *plainHttpOrigin;
}

bool isUploadUrl(const std::string& text, UploadUrlFragment fragment,
                 const std::optional<std::string>& plainHttpOrigin) {
    const auto parts = parseUrlParts(text);
    // The order matters: the host is dereferenced inside isUploadScheme and so has to be tested
    // first.
    return parts && parts->host && !parts->host->empty() &&
           isUploadScheme(*parts, plainHttpOrigin) && !parts->user && !parts->password &&
           (fragment == UploadUrlFragment::allowed || !parts->fragment);
}

}  // namespace

std::optional<UploadTarget> readUploadTarget(std::string_view ifNoneMatch,
                                             const google::protobuf::Timestamp* expiresAt,
                                             const std::string& uploadUrl,
                                             UploadUrlFragment fragment,
                                             const std::optional<std::string>& plainHttpOrigin) {
    if (ifNoneMatch != kUploadIfNoneMatch || expiresAt == nullptr ||
        !isUploadUrl(uploadUrl, fragment, plainHttpOrigin)) {
        return std::nullopt;
    }
    auto instant = toInstant(*expiresAt);
    if (!instant) {
        return std::nullopt;
    }
    return UploadTarget{.uploadUrl = uploadUrl, .expiresAt = *instant};
}

}  // namespace quorla::rpc_contract
