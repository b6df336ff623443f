// The loopback listener's request reader, which any local process feeds: any bytes read as a
// request, as more needed or as invalid; a request has lower-case token names, values without a
// control character or edge space, a body exactly as long as its Content-Length within the limit,
// and a header block within its limit; a prefix that reads as more needed stays within the header
// limit or holds the whole header block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LocalMCP/LocalMCPHTTPMessage.h"

namespace {

bool isLowerCaseToken(const std::string& name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("!#$%&'*+-.^_|~`").find(c) != std::string_view::npos;
    });
}

bool isCleanValue(const std::string& value) {
    const bool controls = std::ranges::any_of(value, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
    const auto edge = [](char c) { return c == ' ' || c == '\t'; };
    return !controls && (value.empty() || (!edge(value.front()) && !edge(value.back())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::local_mcp;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = parseRequest(bytes);
    if (!parsed) {
        return 0;
    }
    const auto headerEnd = bytes.find("\r\n\r\n");
    if (!*parsed) {
        if (headerEnd == std::string_view::npos && size > kMaximumHeaderBlockBytes) {
            std::abort();
        }
        return 0;
    }
    const auto& request = **parsed;
    if (headerEnd == std::string_view::npos || headerEnd + 4 > kMaximumHeaderBlockBytes ||
        request.method.empty() || request.path.empty()) {
        std::abort();
    }
    for (const auto& [name, value] : request.headers) {
        if (!isLowerCaseToken(name) || !isCleanValue(value)) {
            std::abort();
        }
    }
    const std::size_t bodySize = request.body ? request.body->size() : 0;
    const auto length = request.headers.find("content-length");
    const std::size_t declared = length == request.headers.end() ? 0 : std::stoull(length->second);
    if (bodySize != declared || bodySize > kMaximumRequestBodyBytes ||
        (request.body && request.body->empty()) || headerEnd + 4 + bodySize != size ||
        request.headers.contains("transfer-encoding")) {
        std::abort();
    }
    return 0;
}
