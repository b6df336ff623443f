/*
 * Checks parseRequest and encodeResponse against whole expected values. A parse has three
 * outcomes: a request, an empty optional while bytes are still due, or an invalidRequest error.
 * The tables compare the full outcome, so a parser that merely waits for more does not pass for
 * one that refuses. Small builders supply the request text around the part that a case is about.
 */
#include "LocalMCP/LocalMCPHTTPMessage.h"

#include <string>

#include <gtest/gtest.h>

namespace quorla::local_mcp {
namespace {

using Parsed = std::expected<std::optional<LocalMCPHTTPRequest>, LocalMCPListenerError>;

const Parsed kInvalid = std::unexpected(LocalMCPListenerError::invalidRequest);
// Holds a value, the empty optional, so has_value() is true on the outer level alone. This is why
// the tests check both levels before they read a request.
const Parsed kMoreNeeded = std::optional<LocalMCPHTTPRequest>();

// A request line and Host, then `headers` (each ending in CR LF), the empty line and `body`.
std::string postWith(const std::string& headers, const std::string& body = "") {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:18871\r\n" + headers + "\r\n" + body;
}

// A header block of exactly `bytes` bytes, terminator included, padded in one header's value.
std::string headerBlockOf(std::size_t bytes) {
    const std::string start = "POST /mcp HTTP/1.1\r\nX-Padding: ";
    // The 4 is the closing CR LF CR LF. `start` has 31 bytes, so 100 gives 65 letters: 31 + 65 +
    // 4. `bytes` must be at least 35, as the unsigned subtraction would wrap below that.
    return start + std::string(bytes - start.size() - 4, 'a') + "\r\n\r\n";
}

TEST(LocalMCPHTTPMessageTest, ReadsTheRequestWithLowerCaseNamesTrimmedValuesAndItsBody) {
    // The X-Spaced value begins with a tab and a no-break space (C2 A0) and ends with an
    // ideographic space (E3 80 80), so trimming has to go beyond ASCII. The blank between a and b
    // stays, a value of blanks becomes an empty string, and the query remains part of the path.
    const auto parsed = parseRequest(
        "POST /mcp?x=1 HTTP/1.1\r\nHost: 127.0.0.1:7\r\nX-Spaced: \t\xC2\xA0 a b\xE3\x80\x80 "
        "\r\nX-Blank:   \r\nContent-Length: 2\r\n\r\n{}");

    ASSERT_TRUE(parsed.has_value());
    ASSERT_TRUE(parsed->has_value());
    EXPECT_EQ(**parsed, (LocalMCPHTTPRequest{.method = "POST",
                                             .path = "/mcp?x=1",
                                             .headers = {{"content-length", "2"},
                                                         {"host", "127.0.0.1:7"},
                                                         {"x-blank", ""},
                                                         {"x-spaced", "a b"}},
                                             .body = "{}"}));
}

TEST(LocalMCPHTTPMessageTest, AnswersMoreNeededUntilTheLastByteOfTheRequest) {
    const std::string request = postWith("Content-Length: 2\r\n", "{}");

    // Takes every proper prefix, from no bytes to all but the last body byte. None may count as an
    // error, because a connection can deliver a request in pieces of any size.
    for (std::size_t length = 0; length < request.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(parseRequest(std::string_view(request).substr(0, length)), kMoreNeeded);
    }
    EXPECT_TRUE(parseRequest(request).value().has_value());
}

TEST(LocalMCPHTTPMessageTest, HoldsTheHeaderBlockLimitWithAndWithoutTerminator) {
    // The terminator counts towards the limit, so a finished block passes at exactly the limit and
    // fails one byte above it.
    EXPECT_TRUE(parseRequest(headerBlockOf(kMaximumHeaderBlockBytes)).value().has_value());
    EXPECT_EQ(parseRequest(headerBlockOf(kMaximumHeaderBlockBytes + 1)), kInvalid);
    // Without a terminator, a full limit of bytes still waits, and one more is refused, so an
    // unending header cannot make the reader wait forever.
    EXPECT_EQ(parseRequest(std::string(kMaximumHeaderBlockBytes, 'a')), kMoreNeeded);
    EXPECT_EQ(parseRequest(std::string(kMaximumHeaderBlockBytes + 1, 'a')), kInvalid);
}

TEST(LocalMCPHTTPMessageTest, ReadsTheBodyByContentLength) {
    struct Case {
        const char* name;
        std::string bytes;
        Parsed expected;
    };
    const auto requestWithBody = [](std::optional<std::string> body) {
        // Braced initializers run in order, so the size is read before `body` is moved from. No
        // body is written as length "0" and stays nullopt, which differs from an empty string.
        return Parsed(LocalMCPHTTPRequest{
            .method = "POST",
            .path = "/mcp",
            .headers = {{"host", "127.0.0.1:18871"},
                        {"content-length", body ? std::to_string(body->size()) : "0"}},
            .body = std::move(body)});
    };
    const std::string largest(kMaximumRequestBodyBytes, 'x');
    // The first two cases spell the limit out as 262144 (256 * 1024), so they must change along
    // with kMaximumRequestBodyBytes. Only digits count as a length: 007 reads as 7 while the
    // header keeps its text, and twenty nines do not fit in an int64. Too few body bytes mean
    // waiting, but too many are an error, also when no length is given.
    const Case cases[] = {
        {"at the limit", postWith("Content-Length: 262144\r\n", largest), requestWithBody(largest)},
        {"over the limit", postWith("Content-Length: 262145\r\n", largest + "x"), kInvalid},
        {"zero gives no body", postWith("Content-Length: 0\r\n"), requestWithBody(std::nullopt)},
        {"leading zeros", postWith("Content-Length: 007\r\n", "1234567"),
         LocalMCPHTTPRequest{.method = "POST",
                             .path = "/mcp",
                             .headers = {{"host", "127.0.0.1:18871"}, {"content-length", "007"}},
                             .body = "1234567"}},
        {"plus sign", postWith("Content-Length: +7\r\n", "1234567"), kInvalid},
        {"minus sign", postWith("Content-Length: -7\r\n", "1234567"), kInvalid},
        {"empty", postWith("Content-Length:\r\n"), kInvalid},
        {"trailing letter", postWith("Content-Length: 7a\r\n", "1234567"), kInvalid},
        {"beyond int64", postWith("Content-Length: 99999999999999999999\r\n"), kInvalid},
        {"body short of its length", postWith("Content-Length: 3\r\n", "{}"), kMoreNeeded},
        {"bytes beyond the body", postWith("Content-Length: 2\r\n", "{}{}"), kInvalid},
        {"a body without Content-Length", postWith("", "{}"), kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseRequest(c.bytes), c.expected);
    }
}

TEST(LocalMCPHTTPMessageTest, RefusesMalformedRequestLinesAndHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each block is complete, so waiting for more would be a wrong answer. The request line cases
    // omit Host, which the parser does not ask for, as headerBlockOf shows; postWith already sends
    // Host, which makes HOST a repeat. The 0x7F literal is split because \x would take the
    // following b as a hex digit. The NUL case passes its length, 10, since a plain C string would
    // end at the NUL.
    const Case cases[] = {
        {"two spaces between tokens", "POST  /mcp HTTP/1.1\r\n\r\n"},
        {"lower-case version", "POST /mcp http/1.1\r\n\r\n"},
        {"version 1.0", "POST /mcp HTTP/1.0\r\n\r\n"},
        {"no path", "POST HTTP/1.1\r\n\r\n"},
        {"empty method", " /mcp HTTP/1.1\r\n\r\n"},
        {"header block not UTF-8", "POST /mcp HTTP/1.1\r\nX-A: \xC3\x28\r\n\r\n"},
        {"a line without colon", postWith("Folded\r\n")},
        {"a continuation line", postWith("X-A: 1\r\n  more\r\n")},
        {"empty name", postWith(": value\r\n")},
        {"name with a space", postWith("X A: value\r\n")},
        {"name with a non-token character", postWith("X(A): value\r\n")},
        {"repeated name in another case", postWith("HOST: 127.0.0.1:18871\r\n")},
        {"Transfer-Encoding identity", postWith("Transfer-Encoding: identity\r\n")},
        {"value with 0x7F", postWith("X-A: a\x7F"
                                     "b\r\n")},
        {"value with a lone CR", postWith("X-A: a\rb\r\n")},
        {"value with a lone LF", postWith("X-A: a\nb\r\n")},
        {"value with NUL", postWith(std::string("X-A: a\0b\r\n", 10))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseRequest(c.bytes), kInvalid);
    }
}

// Values are kept as bytes: the inner tab, the two-byte letter and U+0085 (C2 85) at the very end
// all survive, although a no-break space is trimmed in the first test. The method is not turned to
// upper case either.
TEST(LocalMCPHTTPMessageTest, KeepsTabsUTF8AndTheLowerCaseMethodInValues) {
    const auto parsed =
        parseRequest("post /mcp HTTP/1.1\r\nX-Tab: a\tb\r\nX-Text: caf\xC3\xA9 \xC2\x85\r\n\r\n");

    ASSERT_TRUE(parsed.has_value() && parsed->has_value());
    EXPECT_EQ((*parsed)->method, "post");
    EXPECT_EQ((*parsed)->headers.at("x-tab"), "a\tb");
    EXPECT_EQ((*parsed)->headers.at("x-text"), "caf\xC3\xA9 \xC2\x85");
}

TEST(LocalMCPHTTPMessageTest, EncodesSortedHeadersWithItsOwnThreeAndTheReason) {
    struct Case {
        const char* name;
        LocalMCPHTTPResponse response;
        std::string expected;
    };
    // Names sort by byte, so upper case comes before lower case. In the third case the given
    // length 99 gives way to 3, the size of "abc", while `connection` is a different key from the
    // encoder's `Connection` and both are written. A missing body still gets a length of 0.
    const Case cases[] = {
        {"JSON answer",
         {.status = 200, .headers = {{"Content-Type", "application/json"}}, .body = "{}"},
         "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: "
         "2\r\nContent-Type: application/json\r\n\r\n{}"},
        {"no body",
         {.status = 400, .headers = {}, .body = std::nullopt},
         "HTTP/1.1 400 Bad Request\r\nCache-Control: no-store\r\nConnection: close\r\n"
         "Content-Length: 0\r\n\r\n"},
        {"own length replaced, other case kept",
         {.status = 405,
          .headers = {{"Content-Length", "99"}, {"connection", "keep-alive"}, {"Allow", "POST"}},
          .body = "abc"},
         "HTTP/1.1 405 Method Not Allowed\r\nAllow: POST\r\nCache-Control: no-store\r\n"
         "Connection: close\r\nContent-Length: 3\r\nconnection: keep-alive\r\n\r\nabc"},
        {"unlisted status",
         {.status = 299, .headers = {}, .body = std::nullopt},
         "HTTP/1.1 299 Status\r\nCache-Control: no-store\r\nConnection: close\r\n"
         "Content-Length: 0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeResponse(c.response), c.expected);
    }
}

TEST(LocalMCPHTTPMessageTest, NamesTheReasonOfEveryStatusTheServerUses) {
    // 599 stands for any status without a reason of its own, which gets the word Status.
    const std::pair<int, std::string> reasons[] = {{200, "OK"},
                                                   {202, "Accepted"},
                                                   {400, "Bad Request"},
                                                   {403, "Forbidden"},
                                                   {404, "Not Found"},
                                                   {405, "Method Not Allowed"},
                                                   {408, "Request Timeout"},
                                                   {413, "Content Too Large"},
                                                   {421, "Misdirected Request"},
                                                   {503, "Service Unavailable"},
                                                   {500, "Internal Server Error"},
                                                   {599, "Status"}};
    for (const auto& [status, reason] : reasons) {
        SCOPED_TRACE(status);
        const auto bytes = encodeResponse({.status = status, .headers = {}, .body = std::nullopt});
        EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
                  "HTTP/1.1 " + std::to_string(status) + " " + reason);
    }
}

}  // namespace
}  // namespace quorla::local_mcp
