/*
 * Reads the text of an HTTP/1.x head into values, writes answers back to bytes, and decodes
 * form-encoded text. A head is read in stages: request line, header lines, then the rules that
 * span several headers; the first broken rule ends the reading with a refusal. Header names are
 * put in lower case as they are stored, and later lookups compare them exactly. The parsers work
 * on views into the caller's text and copy what they return. Body bytes are not touched here; the
 * head reports how many to expect.
 */
#include "LocalServer/Wire/HttpMessage.h"

#include <algorithm>
#include <charconv>

#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/HexDigit.h"
#include "Domain/Text/HttpSyntax.h"

namespace quorla::local_server {
namespace {

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

HttpRefusal badRequest(std::string reason) {
    return {.status = 400, .reason = std::move(reason)};
}

// Header lines: "name: value", CRLF-separated, ending before the empty line.
std::expected<HttpHeaders, HttpRefusal> headerLines(std::string_view lines) {
    HttpHeaders headers;
    while (!lines.empty()) {
        const auto end = lines.find("\r\n");
        const auto line = lines.substr(0, end);
        // The last line may lack its CRLF; the rest then becomes empty and the loop ends after it.
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 2);
        if (line.empty()) {
            break;
        }
        // A leading blank would continue the previous header's value in the old folded form; it is
        // refused, not joined.
        if (line.front() == ' ' || line.front() == '\t') {
            return std::unexpected(badRequest("folded header line"));
        }
        const auto colon = line.find(':');
        // The name is tested untrimmed, so a blank before the colon counts as part of it.
        if (colon == std::string_view::npos || !domain::isHttpToken(line.substr(0, colon))) {
            return std::unexpected(badRequest("malformed header line"));
        }
        const auto value = trimmedBlanks(line.substr(colon + 1));
        // Lines are split at CR LF pairs alone, so a lone CR or LF can still sit inside a value at
        // this point.
        if (std::ranges::any_of(value,
                                [](char c) { return c == '\0' || c == '\r' || c == '\n'; })) {
            return std::unexpected(badRequest("malformed header value"));
        }
        headers.emplace_back(domain::asciiLowercased(line.substr(0, colon)), std::string(value));
    }
    return headers;
}

// Gives 0 when the header is absent, which means no body. A second one is refused even if both
// numbers agree, so the body's end never depends on which is read.
std::expected<std::size_t, HttpRefusal> contentLength(const HttpHeaders& headers) {
    std::optional<std::size_t> length;
    for (const auto& [name, value] : headers) {
        if (name != "content-length") {
            continue;
        }
        std::size_t parsed = 0;
        const auto* end = value.data() + value.size();
        const auto [next, failure] = std::from_chars(value.data(), end, parsed);
        // The number must fill the whole value: "12a" stops early, "5, 5" stops at the comma, and
        // a number too large for size_t comes back as a failure.
        if (value.empty() || failure != std::errc() || next != end ||
            !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::unexpected(badRequest("malformed Content-Length"));
        }
        if (length) {
            return std::unexpected(badRequest("repeated Content-Length"));
        }
        length = parsed;
    }
    return length.value_or(0);
}

// Items are lowercased before comparing, so `token` must already be in lower case: "keep-alive,
// Close" holds "close". Whole items are compared, so "closed" does not match.
bool hasToken(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto item = trimmedBlanks(list.substr(0, comma));
        if (domain::asciiLowercased(item) == token) {
            return true;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

}  // namespace

// The pointer leads into `headers` and is good only while that list is alive and unchanged.
const std::string* findHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

HttpResponse HttpResponse::text(int status, std::string body) {
    return {.status = status,
            .headers = {{"content-type", "text/plain; charset=utf-8"}},
            .body = std::move(body)};
}

std::expected<HttpRequestHead, HttpRefusal> parseHttpRequestHead(std::string_view head) {
    const auto lineEnd = head.find("\r\n");
    if (lineEnd == std::string_view::npos) {
        return std::unexpected(badRequest("no request line"));
    }
    const auto line = head.substr(0, lineEnd);
    const auto firstSpace = line.find(' ');
    const auto lastSpace = line.rfind(' ');
    // One space gives the same position from both ends, and then either the target or the version
    // is missing.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) {
        return std::unexpected(badRequest("malformed request line"));
    }
    const auto method = line.substr(0, firstSpace);
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4.
    const auto target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const auto version = line.substr(lastSpace + 1);
    // Taking the first and last space leaves extra spaces inside the target, where they are
    // refused here.
    if (!domain::isHttpToken(method) || target.empty() ||
        target.find(' ') != std::string_view::npos ||
        (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return std::unexpected(badRequest("malformed request line"));
    }
    auto headers = headerLines(head.substr(lineEnd + 2));
    if (!headers) {
        return std::unexpected(headers.error());
    }
    // Checks read the first of each; a second could mean something else to another reader.
    for (const auto& [name, shown] : {std::pair{"host", "Host"}, std::pair{"origin", "Origin"},
                                      std::pair{"authorization", "Authorization"}}) {
        if (std::ranges::count(*headers, std::string_view(name), &HttpHeaders::value_type::first) >
            1) {
            return std::unexpected(badRequest(std::string("repeated ") + shown));
        }
    }
    // Tested before the length is read, so a request with both headers gets 501 whatever its
    // Content-Length says.
    if (findHeader(*headers, "transfer-encoding") != nullptr) {
        return std::unexpected(HttpRefusal{.status = 501, .reason = "bodies need a length"});
    }
    const auto length = contentLength(*headers);
    if (!length) {
        return std::unexpected(length.error());
    }
    const bool http11 = version == "HTTP/1.1";
    if (http11 && findHeader(*headers, "host") == nullptr) {
        return std::unexpected(badRequest("no Host"));
    }
    HttpRequestHead result;
    result.contentLength = *length;
    auto& request = result.request;
    request.method = std::string(method);
    request.target = std::string(target);
    // Split at the first "?"; later ones stay in the query. "/a?b=1" gives the path "/a" and the
    // query "b=1".
    const auto question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) {
        request.query = std::string(target.substr(question + 1));
    }
    const auto* connection = findHeader(*headers, "connection");
    // HTTP/1.0 closes even if the client asks for keep-alive.
    request.closeAfter = !http11 || (connection != nullptr && hasToken(*connection, "close"));
    // Moved last, because the lookups above still read the list.
    request.headers = std::move(*headers);
    return result;
}

std::string serializeHttpResponse(const HttpResponse& response) {
    std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " " +
                        std::string(domain::httpReasonPhrase(response.status)) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        bytes += name + ": " + value + "\r\n";
    }
    // Written for an empty body too: on a connection that stays open, the peer finds the end of
    // the answer by this number.
    bytes += "content-length: " + std::to_string(response.body.size()) + "\r\n";
    if (response.close) {
        bytes += "connection: close\r\n";
    }
    bytes += "\r\n";
    bytes += response.body;
    return bytes;
}

std::optional<std::vector<std::pair<std::string, std::string>>> parseFormEncoded(
    std::string_view text) {
    const auto decoded = [](std::string_view part) -> std::optional<std::string> {
        std::string out;
        out.reserve(part.size());
        for (std::size_t index = 0; index < part.size(); ++index) {
            const char c = part[index];
            if (c == '+') {
                out += ' ';
            } else if (c == '%') {
                // Both digits must lie inside the part: "%4" has size 2 and fails at index 0,
                // while "%41" has size 3 and gives 4 * 16 + 1 = 65, "A".
                if (index + 2 >= part.size()) {
                    return std::nullopt;
                }
                const auto high = domain::hexDigitValue(part[index + 1]);
                const auto low = domain::hexDigitValue(part[index + 2]);
                if (!high || !low) {
                    return std::nullopt;
                }
                out += static_cast<char>(*high * 16 + *low);
                // Skips the two digits; the loop's own step passes the "%".
                index += 2;
            } else {
                out += c;
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        const auto ampersand = text.find('&');
        const auto item = text.substr(0, ampersand);
        text =
            ampersand == std::string_view::npos ? std::string_view() : text.substr(ampersand + 1);
        // Doubled, leading or trailing "&" add no pair.
        if (item.empty()) {
            continue;
        }
        const auto equals = item.find('=');
        // Splitting comes before decoding, so an escaped "&" or "=" stays part of its name or
        // value. The first "=" divides: "a=b=c" is "a" with "b=c".
        auto name = decoded(item.substr(0, equals));
        auto value = decoded(equals == std::string_view::npos ? std::string_view()
                                                              : item.substr(equals + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        pairs.emplace_back(std::move(*name), std::move(*value));
    }
    return pairs;
}

// The whole text is decoded before the search, so a broken escape in another pair also gives none,
// even when the named pair comes first.
std::optional<std::string> formValue(std::string_view text, std::string_view name) {
    const auto pairs = parseFormEncoded(text);
    if (!pairs) {
        return std::nullopt;
    }
    for (const auto& [key, value] : *pairs) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::local_server
