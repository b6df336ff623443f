// HTTP/1.1 requests and answers of the server's listener as values: reading a request's head and
// writing an answer.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LocalServer/Wire/TcpEndpoint.h"

namespace quorla::local_server {

// Header names in lower case, in arrival order; values with surrounding blanks removed.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of `name` (lower case), none without one.
[[nodiscard]] const std::string* findHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method;
    // What follows the method on the request line, unchanged.
    std::string target;
    // `target` before its "?", and after it (empty without one); neither is decoded.
    std::string path;
    std::string query;
    HttpHeaders headers;
    // Exactly "Content-Length" bytes.
    std::string body;
    // HTTP/1.0, or "Connection: close": the connection ends after the answer.
    bool closeAfter = false;
    // The connection's two ends, the listener's and the peer's; set by the listener.
    TcpEndpoint local{};
    TcpEndpoint peer{};

    [[nodiscard]] const std::string* header(std::string_view name) const {
        return findHeader(headers, name);
    }
};

struct HttpResponse {
    int status = 200;
    // Besides "Content-Length" and "Connection", which the writer adds.
    HttpHeaders headers;
    std::string body;
    // The connection ends after this answer.
    bool close = false;

    // A text answer ("text/plain; charset=utf-8") with `status`.
    [[nodiscard]] static HttpResponse text(int status, std::string body);
};

// A request that cannot be served, with the status that says why.
struct HttpRefusal {
    int status = 400;
    std::string reason;

    bool operator==(const HttpRefusal&) const = default;
};

// A request's head: everything before its body.
struct HttpRequestHead {
    HttpRequest request;
    std::size_t contentLength = 0;
};

// Reads a head that ends with its empty line (`head` holds the blank line's CRLF CRLF). Refuses:
// a request line other than "<token> <target> HTTP/1.1" or "HTTP/1.0", a header line without a
// name and ":", folded lines, a "Content-Length" that is not digits, a "Host", "Origin",
// "Content-Length" or "Authorization" given more than once (400), "Transfer-Encoding" (501: bodies
// come with a length here), and an HTTP/1.1 request without "Host" (400).
[[nodiscard]] std::expected<HttpRequestHead, HttpRefusal> parseHttpRequestHead(
    std::string_view head);

// The answer's bytes: status line, its headers, "Content-Length", "Connection: close" when it
// closes, the empty line and the body.
[[nodiscard]] std::string serializeHttpResponse(const HttpResponse& response);

// The name-value pairs of an "application/x-www-form-urlencoded" text or a query: "+" as a space,
// "%XX" decoded; none when an escape is broken. Pairs without "=" have an empty value.
[[nodiscard]] std::optional<std::vector<std::pair<std::string, std::string>>> parseFormEncoded(
    std::string_view text);

// The value of the first pair named `name` of a form-encoded text; none when there is none or the
// text does not read.
[[nodiscard]] std::optional<std::string> formValue(std::string_view text, std::string_view name);

}  // namespace quorla::local_server
