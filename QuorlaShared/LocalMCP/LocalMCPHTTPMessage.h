// The loopback listener's HTTP/1.1 messages as values: the one request a connection carries, the
// answer written back, and the pure reading and writing of their bytes.
#pragma once

#include <cstddef>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::local_mcp {

// The largest header block, its terminating empty line included.
inline constexpr std::size_t kMaximumHeaderBlockBytes = 16384;
// The largest request body.
inline constexpr std::size_t kMaximumRequestBodyBytes = 262144;

// Thrown as the value by the listener.
enum class LocalMCPListenerError { alreadyListening, portUnavailable, invalidRequest };

struct LocalMCPHTTPRequest {
    // The request line's first two tokens, exactly as received.
    std::string method;
    std::string path;
    // Names in lower case; values trimmed of spaces, tabs and Unicode space separators.
    std::map<std::string, std::string> headers;
    // Absent when Content-Length is missing or 0.
    std::optional<std::string> body;

    bool operator==(const LocalMCPHTTPRequest&) const = default;
};

struct LocalMCPHTTPResponse {
    int status = 200;
    // Names written exactly as given.
    std::map<std::string, std::string> headers;
    // Absent means an empty body.
    std::optional<std::string> body;

    bool operator==(const LocalMCPHTTPResponse&) const = default;
};

// Reads the bytes received so far on one connection: the request once they hold exactly one,
// nothing while more are needed, `invalidRequest` when they can never become one (a header block
// over its limit or not UTF-8, a bad request line, a malformed, repeated or control-bearing header,
// any Transfer-Encoding, a Content-Length that is not plain digits within the body limit, a body
// without Content-Length, or bytes beyond the body).
[[nodiscard]] std::expected<std::optional<LocalMCPHTTPRequest>, LocalMCPListenerError> parseRequest(
    std::string_view bytes);

// The answer's bytes: the status line with its reason, the headers sorted by name with
// "Cache-Control: no-store", "Connection: close" and the real "Content-Length" in place of any
// given under those exact names, an empty line, then the body.
[[nodiscard]] std::string encodeResponse(const LocalMCPHTTPResponse& response);

}  // namespace quorla::local_mcp
