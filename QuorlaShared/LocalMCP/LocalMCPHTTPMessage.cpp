/*
 * Reads a request from raw bytes and writes a response back to bytes. parseRequest keeps no state
 * between calls, so a caller must pass all bytes received so far each time. It finds the end of
 * the header block, checks the head, and compares the remaining bytes with Content-Length last, so
 * a bad header is refused without waiting for the body. encodeResponse builds the whole answer in
 * one string, with the length taken from the actual body.
 */
#include "LocalMCP/LocalMCPHTTPMessage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/HttpSyntax.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::local_mcp {

namespace {

constexpr std::string_view kHeaderTerminator = "\r\n\r\n";

std::unexpected<LocalMCPListenerError> invalidHTTPRequest() {
    return std::unexpected(LocalMCPListenerError::invalidRequest);
}

// Space, tab and the Unicode space separators (general category Zs).
bool isHTTPValueSpace(char32_t scalar) {
    return scalar == U' ' || scalar == U'\t' || scalar == 0xA0 || scalar == 0x1680 ||
           (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x202F || scalar == 0x205F ||
           scalar == 0x3000;
}

// `utf8` is well-formed, so every scalar decodes as itself.
std::string_view trimHTTPValue(std::string_view utf8) {
    // `first` starts at the end and `last` at 0, so a value of nothing but spaces leaves them
    // crossed and yields an empty view. For "  a b " they become 2 and 5, giving "a b"; the inner
    // space stays.
    std::size_t first = utf8.size();
    std::size_t last = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const std::size_t start = offset;
        if (!isHTTPValueSpace(domain::nextScalar(utf8, offset))) {
            first = std::min(first, start);
            last = offset;
        }
    }
    return first < last ? utf8.substr(first, last - first) : std::string_view();
}

// Tab and everything above 127 pass; a lone CR or LF left by the line split does not.
bool holdsHTTPControl(std::string_view value) {
    return std::ranges::any_of(value, [](char c) {
        // Where char is signed, UTF-8 bytes above 127 would be negative and count as below 0x20
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

std::vector<std::string_view> splitHTTP(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto at = text.find(separator);
        // With no separator left, `at` is npos and the rest becomes the last piece. The result
        // therefore has at least one piece, and adjacent separators give empty ones.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + separator.size());
    }
}

// Plain decimal digits within the body limit; leading zeros are allowed.
std::optional<std::size_t> readContentLength(std::string_view value) {
    // The digit check comes first because from_chars would accept a minus sign for a signed type.
    if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // A number too long for 64 bits comes back as an error, so it is refused and does not wrap
    // into the limit.
    if (error != std::errc() || end != value.data() + value.size() ||
        length > static_cast<std::int64_t>(kMaximumRequestBodyBytes)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(length);
}

}  // namespace

std::expected<std::optional<LocalMCPHTTPRequest>, LocalMCPListenerError> parseRequest(
    std::string_view bytes) {
    const auto terminator = bytes.find(kHeaderTerminator);
    if (terminator == std::string_view::npos) {
        // Past the limit, no terminator still to come could end the block within it, so waiting is
        // pointless.
        if (bytes.size() <= kMaximumHeaderBlockBytes) {
            return std::nullopt;
        }
        return invalidHTTPRequest();
    }
    const std::size_t headerEnd = terminator + kHeaderTerminator.size();
    const std::string_view head = bytes.substr(0, terminator);
    // Only the head must be UTF-8; body bytes are passed on as they are. The later splits are at
    // ASCII characters, so the pieces stay well-formed, as trimHTTPValue needs.
    if (headerEnd > kMaximumHeaderBlockBytes || !domain::isWellFormedUtf8(head)) {
        return invalidHTTPRequest();
    }

    const auto lines = splitHTTP(head, "\r\n");
    const auto requestLine = splitHTTP(lines.front(), " ");
    // Tokens are separated by exactly one space: "GET  / HTTP/1.1" splits into four pieces and is
    // refused.
    if (requestLine.size() != 3 || requestLine[0].empty() || requestLine[1].empty() ||
        requestLine[2] != "HTTP/1.1") {
        return invalidHTTPRequest();
    }
    LocalMCPHTTPRequest request{.method = std::string(requestLine[0]),
                                .path = std::string(requestLine[1]),
                                .headers = {},
                                .body = std::nullopt};
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        // The first colon divides the line, so a value may hold more: "Host: localhost:80" gives
        // "localhost:80".
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            return invalidHTTPRequest();
        }
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimHTTPValue(line.substr(colon + 1));
        // The name is not trimmed, so a space before the colon makes it an invalid token.
        if (!domain::isHttpToken(name) || holdsHTTPControl(value)) {
            return invalidHTTPRequest();
        }
        // Names are lowercased before insertion, so "Host" and "HOST" collide and the second fails
        // the request.
        if (!request.headers.emplace(domain::asciiLowercased(name), std::string(value)).second) {
            return invalidHTTPRequest();
        }
    }
    // The body is measured by Content-Length alone; chunk framing would otherwise be taken for
    // body bytes.
    if (request.headers.contains("transfer-encoding")) {
        return invalidHTTPRequest();
    }

    // Stays 0 without the header, so a single byte after the header block is then one too many.
    std::size_t contentLength = 0;
    if (const auto found = request.headers.find("content-length"); found != request.headers.end()) {
        const auto length = readContentLength(found->second);
        if (!length) {
            return invalidHTTPRequest();
        }
        contentLength = *length;
    }
    const std::size_t received = bytes.size() - headerEnd;
    // With a Content-Length of 5, three received bytes mean waiting for more, while six are
    // refused below. A second request sent behind the first is therefore an error.
    if (received < contentLength) {
        return std::nullopt;
    }
    if (received > contentLength) {
        return invalidHTTPRequest();
    }
    if (contentLength > 0) {
        request.body = std::string(bytes.substr(headerEnd));
    }
    return request;
}

std::string encodeResponse(const LocalMCPHTTPResponse& response) {
    const std::string_view body = response.body ? std::string_view(*response.body) : "";
    auto headers = response.headers;
    // Counts bytes, not characters, which is what the receiver needs to find the end of the body.
    headers["Content-Length"] = std::to_string(body.size());
    headers["Connection"] = "close";
    headers["Cache-Control"] = "no-store";

    std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " ";
    bytes += domain::httpReasonPhrase(response.status);
    bytes += "\r\n";
    // std::map orders by bytes, which for UTF-8 names is the order of their code points.
    for (const auto& [name, value] : headers) {
        bytes += name;
        bytes += ": ";
        bytes += value;
        bytes += "\r\n";
    }
    bytes += "\r\n";
    bytes += body;
    return bytes;
}

}  // namespace quorla::local_mcp
