/*
 * Checks how URL text is split into scheme, user, password, host, port, path, query and fragment.
 * The parser validates the grammar but changes nothing: case and percent escapes come back as
 * written. Text outside the grammar gives no value at all, never a partial result.
 */
#include "RPCContract/Common/UrlParts.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(UrlPartsTest, ReadsEveryPartAsWritten) {
    const auto parts = parseUrlParts("HTTPS://Us%41r:pw@Example.COM:8443/a/%7Eb;c?q=1&r=/?#frag/?");

    ASSERT_TRUE(parts);
    // The query ends at the first "#", and both query and fragment may contain "/" and "?".
    EXPECT_EQ(*parts, (UrlParts{.scheme = "HTTPS",
                                .user = "Us%41r",
                                .password = "pw",
                                .host = "Example.COM",
                                .port = "8443",
                                .path = "/a/%7Eb;c",
                                .query = "q=1&r=/?",
                                .fragment = "frag/?"}));
}

TEST(UrlPartsTest, TellsAbsentPartsFromEmptyOnes) {
    struct PresenceCase {
        const char* text;
        UrlParts expected;
    };
    const PresenceCase cases[] = {
        {"https://h", {.scheme = "https", .host = "h"}},
        {"https://h?#", {.scheme = "https", .host = "h", .query = "", .fragment = ""}},
        {"https://@h:", {.scheme = "https", .user = "", .host = "h", .port = ""}},
        {"https://u:@h", {.scheme = "https", .user = "u", .password = "", .host = "h"}},
        {"https:///path", {.scheme = "https", .host = "", .path = "/path"}},
        {"https:", {.scheme = "https"}},
        {"mailto:a@b", {.scheme = "mailto", .path = "a@b"}},
        {"//h/p", {.host = "h", .path = "/p"}},
        {"a/b:c?x", {.path = "a/b:c", .query = "x"}},
        {"", {}},
        {"https://[::1]:443/", {.scheme = "https", .host = "[::1]", .port = "443", .path = "/"}},
        {"https://[v1.x:y]", {.scheme = "https", .host = "[v1.x:y]"}},
        {"https://[1:2:3:4:5:6:1.2.3.4]", {.scheme = "https", .host = "[1:2:3:4:5:6:1.2.3.4]"}},
        {"https://1.2.3.999", {.scheme = "https", .host = "1.2.3.999"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);

        EXPECT_EQ(parseUrlParts(each.text), each.expected);
    }
}

TEST(UrlPartsTest, RefusesTextOutsideTheGrammar) {
    for (const char* text : {
             "https://h/a b",
             "https://h/\xC3\xA9",
             "https://h/%4",
             "https://h/%G0",
             "https://h#a#b",
             "1https://h",
             "ht_tp://h",
             ":path",
             "a:b/c:d/../x%",
             "https://h:80a",
             "https://h:1:2",
             "https://a@b@h",
             "https://h^",
             "https://[::1",
             "https://[::1]x",
             "https://[1:2:3:4:5:6:7:8:9]",
             "https://[1::2::3]",
             "https://[12345::]",
             "https://[1:2:3:4:5:6:7:1.2.3.4]",
             "https://[::1.2.3.256]",
             "https://[::01.2.3.4]",
             "https://[v.x]",
             "https://[vg.x]",
         }) {
        SCOPED_TRACE(text);

        EXPECT_EQ(parseUrlParts(text), std::nullopt);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
