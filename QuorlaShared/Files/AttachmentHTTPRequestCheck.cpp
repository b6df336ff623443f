/*
 * Tests requests and staging names by their text alone, with no I/O and no state. A request passes
 * only if its method, URL, time-out and headers all do.
 */
#include "Files/AttachmentHTTPRequestCheck.h"

#include <algorithm>
#include <cmath>

#include "RPCContract/Common/UrlHost.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::files {
namespace {

constexpr std::string_view kStagingPrefix = ".partial-";
constexpr std::size_t kMaximumStagingNameCharacters = 100;

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isTokenCharacter(char c) {
    // Neither space nor colon is in the set, so a header name cannot contain its own separator.
    return isAlphanumeric(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isAcceptedURL(std::string_view url) {
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || parts->user || parts->password || parts->fragment || !parts->host ||
        parts->host->empty()) {
        return false;
    }
    if (parts->scheme == "https") {
        return true;
    }
    // Only plain http still depends on the host here. Loopback is judged on the canonical form,
    // not the URL's spelling, and a host without one is refused.
    const auto host = rpc_contract::canonicalUrlHost(*parts->host);
    return parts->scheme == "http" && host && rpc_contract::isLoopbackHost(*host);
}

bool isAcceptedHeader(std::string_view name, std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; a bare literal would end before it.
    return !name.empty() && std::ranges::all_of(name, isTokenCharacter) &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

bool isValidAttachmentRequest(const AttachmentHTTPRequest& request, std::string_view method) {
    // An absent method equals no string, so it is refused too. Infinity would pass the test for
    // above zero, hence isfinite.
    return request.method == method && isAcceptedURL(request.url) &&
           std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0 &&
           std::ranges::all_of(request.headers, [](const auto& header) {
               return isAcceptedHeader(header.first, header.second);
           });
}

bool isValidStagingFileLeaf(std::string_view leaf) {
    if (!leaf.starts_with(kStagingPrefix)) {
        return false;
    }
    // The limit counts only what follows the nine-character prefix, so the longest leaf has 109
    // characters. Dots and slashes are refused there, which keeps the leaf a single path
    // component.
    const auto name = leaf.substr(kStagingPrefix.size());
    return !name.empty() && name.size() <= kMaximumStagingNameCharacters &&
           std::ranges::all_of(name,
                               [](char c) { return isAlphanumeric(c) || c == '_' || c == '-'; });
}

}  // namespace quorla::files
