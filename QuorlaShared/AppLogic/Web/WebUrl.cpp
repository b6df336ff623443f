/*
 * Cleans up typed or configured web links and reduces them to canonical origins or checked parts.
 * Text goes through trimming, slash repair and URI parsing in readCleanedUrl; the public functions
 * then check scheme, host and port. canonicalHTTPSOrigin is canonicalWebOrigin with http results
 * turned away.
 */
#include "AppLogic/Web/WebUrl.h"

#include <algorithm>
#include <cstdint>

#include "Domain/Text/AsciiCase.h"
#include "RPCContract/Common/UrlHost.h"

namespace quorla::app_logic {
namespace {

constexpr std::uint32_t kMaxPort = 65535;
constexpr std::uint32_t kDefaultHttpsPort = 443;
constexpr std::uint32_t kDefaultHttpPort = 80;

// The parts of `text` after the clean-up every link goes through; none without a ":" or when the
// rebuilt text is no RFC 3986 URI.
std::optional<rpc_contract::UrlParts> readCleanedUrl(std::string_view text) {
    std::string cleaned = trimUrlInput(text);
    std::ranges::replace(cleaned, '\\', '/');
    const auto colon = cleaned.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const auto rest = cleaned.find_first_not_of('/', colon + 1);
    const std::string rebuilt =
        domain::asciiLowercased(std::string_view(cleaned).substr(0, colon)) + "://" +
        (rest == std::string::npos ? std::string() : cleaned.substr(rest));
    return rpc_contract::parseUrlParts(rebuilt);
}

// The port's value: none when absent or written without digits; more than 65535 is out of range.
struct PortReading {
    std::optional<std::uint32_t> value;
    bool inRange = true;
};

PortReading readPort(const std::optional<std::string>& port) {
    if (!port || port->empty()) {
        return {};
    }
    std::uint32_t value = 0;
    for (char digit : *port) {
        // Assumes digits only. Checking after each digit keeps the sum from overflowing: it never
        // passes 65535 * 10 + 9. "00443" gives 443, while "65536" fails at its last digit.
        value = value * 10 + static_cast<std::uint32_t>(digit - '0');
        if (value > kMaxPort) {
            return {.value = std::nullopt, .inRange = false};
        }
    }
    return {.value = value, .inRange = true};
}

}  // namespace

std::string trimUrlInput(std::string_view text) {
    // The cast matters where char is signed: without it, the bytes of non-ASCII letters would be
    // negative and be trimmed as well.
    const auto isEdge = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isEdge(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isEdge(text.back())) {
        text.remove_suffix(1);
    }
    std::string trimmed(text);
    std::erase_if(trimmed, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    return trimmed;
}

std::optional<std::string> canonicalHTTPSOrigin(std::string_view text) {
    const auto origin = canonicalWebOrigin(text);
    // The colon is part of the test, as "http:" and "https:" differ only there.
    if (!origin || !origin->starts_with("https:")) {
        return std::nullopt;
    }
    return origin;
}

std::optional<std::string> canonicalWebOrigin(std::string_view text) {
    const auto parts = readCleanedUrl(text);
    if (!parts || (parts->scheme != "https" && parts->scheme != "http") || !parts->host) {
        return std::nullopt;
    }
    const bool plain = parts->scheme == "http";
    const auto host = rpc_contract::canonicalUrlHost(*parts->host);
    const auto port = readPort(parts->port);
    if (!host || !port.inRange || (plain && !rpc_contract::isLoopbackHost(*host))) {
        return std::nullopt;
    }
    std::string origin = *parts->scheme + "://" + *host;
    // The default depends on the scheme, so https on port 80 keeps ":80" and http on port 443
    // keeps ":443".
    if (port.value && *port.value != (plain ? kDefaultHttpPort : kDefaultHttpsPort)) {
        origin += ":" + std::to_string(*port.value);
    }
    return origin;
}

std::optional<std::uint32_t> urlPortNumber(const std::optional<std::string>& port) {
    // Absent and out of range both give none here; only readPort tells them apart.
    return readPort(port).value;
}

// Appends nothing itself: it checks the link and hands back its parts. The canonical host is
// worked out only to see that there is one, then dropped.
std::optional<rpc_contract::UrlParts> appendingURLPath(std::string_view text) {
    auto parts = readCleanedUrl(text);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https") || !parts->host ||
        !rpc_contract::canonicalUrlHost(*parts->host) || !readPort(parts->port).inRange) {
        return std::nullopt;
    }
    return parts;
}

}  // namespace quorla::app_logic
