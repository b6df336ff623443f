/*
 * Checks the local server's HTTP text handling with no socket involved: a request head is parsed
 * into a request and a body length or into an error that carries an HTTP status, a response is
 * written out as text, and form-encoded text is split into decoded pairs. Each test passes literal
 * text straight to the functions and compares what comes back, so the tests share no state and can
 * run in any order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Wire/HttpMessage.h"

namespace quorla::local_server {
namespace {

TEST(HttpMessageTest, ReadsARequestHeadWithItsTargetHeadersAndLength) {
    const auto head = parseHttpRequestHead(
        "POST /identity/v1/accounts:signUp?key=a%20b HTTP/1.1\r\n"
        "Host: 127.0.0.1:9\r\nContent-Type:  application/json \r\nContent-Length: 12\r\n\r\n");

    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->request.method, "POST");
    EXPECT_EQ(head->request.path, "/identity/v1/accounts:signUp");
    // The target is split at the question mark, which belongs to neither part, and the query stays
    // encoded: a%20b is not yet a space here. Decoding is left to the form functions tested below.
    EXPECT_EQ(head->request.query, "key=a%20b");
    // The header was sent as Content-Type, so a lookup in lower case has to find it whatever case
    // the sender used.
    ASSERT_NE(head->request.header("content-type"), nullptr);
    // The two spaces before the value and the one after it are not part of the value.
    EXPECT_EQ(*head->request.header("content-type"), "application/json");
    EXPECT_EQ(head->contentLength, 12U);
    EXPECT_FALSE(head->request.closeAfter);
}

TEST(HttpMessageTest, RefusesHeadsItCannotServe) {
    struct Case {
        const char* name;
        const char* head;
        int status;
    };
    const std::vector<Case> cases = {
        {"no version", "GET /\r\nHost: h\r\n\r\n", 400},
        {"HTTP/2 request line", "GET / HTTP/2\r\nHost: h\r\n\r\n", 400},
        {"space in target", "GET /a b HTTP/1.1\r\nHost: h\r\n\r\n", 400},
        {"no Host", "GET / HTTP/1.1\r\n\r\n", 400},
        {"folded line", "GET / HTTP/1.1\r\nHost: h\r\n x\r\n\r\n", 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost h\r\n\r\n", 400},
        {"signed length", "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: +5\r\n\r\n", 400},
        {"two lengths",
         "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400},
        // Each check reads the first; a reader behind it might take the second.
        {"the same length twice",
         "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\n", 400},
        {"two Hosts", "GET / HTTP/1.1\r\nHost: h\r\nhost: h\r\n\r\n", 400},
        {"two Origins", "GET / HTTP/1.1\r\nHost: h\r\nOrigin: http://h\r\nOrigin: http://h\r\n\r\n",
         400},
        {"two Authorizations",
         "GET / HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer a\r\nAuthorization: Bearer b\r\n\r\n",
         400},
        {"chunked body", "POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        const auto head = parseHttpRequestHead(entry.head);

        // In this loop a failed ASSERT leaves the whole test, so the cases after it do not run; it
        // also keeps error() from being called on a head that was accepted.
        ASSERT_FALSE(head.has_value());
        EXPECT_EQ(head.error().status, entry.status);
    }
}

TEST(HttpMessageTest, ClosesAfterHttp10AndAfterConnectionClose) {
    // A head of version 1.0 is accepted without a Host, while the "no Host" case above shows that
    // 1.1 needs one.
    const auto old = parseHttpRequestHead("GET / HTTP/1.0\r\n\r\n");
    // The Connection value is a comma-separated list, so close must be found as its second item
    // and with a capital letter.
    const auto closing =
        parseHttpRequestHead("GET / HTTP/1.1\r\nHost: h\r\nConnection: keep-alive, Close\r\n\r\n");

    ASSERT_TRUE(old.has_value());
    ASSERT_TRUE(closing.has_value());
    EXPECT_TRUE(old->request.closeAfter);
    EXPECT_TRUE(closing->request.closeAfter);
}

TEST(HttpMessageTest, WritesTheLengthAndTheClose) {
    auto response = HttpResponse::text(421, "no");
    response.close = true;

    EXPECT_EQ(serializeHttpResponse(response),
              "HTTP/1.1 421 Misdirected Request\r\ncontent-type: text/plain; charset=utf-8\r\n"
              "content-length: 2\r\nconnection: close\r\n\r\nno");
    // The sign-in's redirect and the token endpoint's refusal of a client name their statuses.
    for (const auto& [status, line] : {std::pair{303, "HTTP/1.1 303 See Other\r\n"},
                                       std::pair{401, "HTTP/1.1 401 Unauthorized\r\n"}}) {
        HttpResponse answer;
        answer.status = status;
        // Only the status line is compared, since the headers of an otherwise default response do
        // not matter here.
        EXPECT_TRUE(serializeHttpResponse(answer).starts_with(line)) << status;
    }
}

TEST(HttpMessageTest, DecodesFormsAndRefusesBrokenEscapes) {
    // Pairs are split before they are decoded: a%2Bb+c becomes "a+b c", the escaped plus staying a
    // plus and the bare one becoming a space. A name without an equals sign gets an empty value,
    // and an empty name is kept.
    const auto pairs = parseFormEncoded("grant_type=refresh_token&refresh_token=a%2Bb+c&flag&=x");

    ASSERT_TRUE(pairs.has_value());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"grant_type", "refresh_token"}, {"refresh_token", "a+b c"}, {"flag", ""}, {"", "x"}};
    EXPECT_EQ(*pairs, expected);
    EXPECT_FALSE(parseFormEncoded("a=%2").has_value());
    EXPECT_FALSE(parseFormEncoded("a=%zz").has_value());

    // A named value: the first pair of the name, decoded; none for a broken text.
    EXPECT_EQ(formValue("key=a%2Bb&key=second", "key"), "a+b");
    // A name that is present without a value gives an empty string, which callers can tell from
    // the nullopt of an absent name.
    EXPECT_EQ(formValue("flag&key=1", "flag"), "");
    EXPECT_EQ(formValue("key=1", "signature"), std::nullopt);
    // The broken escape sits in another pair, yet the lookup of key fails too, because one bad
    // pair spoils the whole text.
    EXPECT_EQ(formValue("signature=%2&key=1", "key"), std::nullopt);
}

}  // namespace
}  // namespace quorla::local_server
