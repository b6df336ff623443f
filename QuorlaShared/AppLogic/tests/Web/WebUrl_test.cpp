/*
 * Pins down how web addresses are parsed and reduced to origins. Tables of input and expected
 * origin run through canonicalHTTPSOrigin and canonicalWebOrigin, where the second also admits
 * plain http to loopback hosts. Further tests cover the port parser and appendingURLPath, which
 * applies similar host and port checks but returns the parts of the link nearly as written.
 */
#include "AppLogic/Web/WebUrl.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

// An empty origin means that the text must be refused.
struct OriginCase {
    std::string text;
    std::optional<std::string> origin;
};

TEST(WebUrlTest, CanonicalHTTPSOriginCleansUpAndKeepsOnlySchemeHostAndPort) {
    // The port is compared as a number, so 0443 equals the https default and is dropped. In 0x7f.1
    // the first part is 127 and the last one fills the remaining three bytes, giving 127.0.0.1. A
    // tab inside the host is removed, but a space there refuses the address.
    const std::vector<OriginCase> cases = {
        {"HTTPS://User:pw@Example.COM:443/path?q=1#f", "https://example.com"},
        {"https://example.com:8443", "https://example.com:8443"},
        {"https://example.com:0443", "https://example.com"},
        {"https://example.com:", "https://example.com"},
        {"https://example.com:65535", "https://example.com:65535"},
        {"https://example.com:65536", std::nullopt},
        {"  \x01https://exam\tple.com\r\n ", "https://example.com"},
        {"https:example.com", "https://example.com"},
        {"https:/example.com", "https://example.com"},
        {"https:\\\\example.com\\path", "https://example.com"},
        {"https:////example.com", "https://example.com"},
        {"https://example.com.", "https://example.com."},
        {"https://0x7f.1", "https://127.0.0.1"},
        {"https://[2001:0DB8:0:0:0:0:0:1]", "https://[2001:db8::1]"},
        {"http://example.com", std::nullopt},
        {"example.com", std::nullopt},
        {"https://", std::nullopt},
        {"https://exa mple.com", std::nullopt},
        {"https://exa%41mple.com", std::nullopt},
        {"https://ex\u00e4mple.com", std::nullopt},
        {"https://1.256.0.0", std::nullopt},
    };
    for (const auto& [text, origin] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(canonicalHTTPSOrigin(text), origin);
    }
}

TEST(WebUrlTest, CanonicalWebOriginAllowsPlainHttpOnlyToLoopbackHosts) {
    const std::vector<OriginCase> cases = {
        {"HTTP://LOCALHOST:80/x", "http://localhost"},
        {"http://localhost:080", "http://localhost"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://[0:0:0:0:0:0:0:1]", "http://[::1]"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.255.0.1", "http://127.255.0.1"},
        {"http://0x7f.1:9000/", "http://127.0.0.1:9000"},
        {" http:\\localhost:443 ", "http://localhost:443"},
        {"http://128.0.0.1", std::nullopt},
        {"http://126.255.255.255", std::nullopt},
        {"http://localhost.example.com", std::nullopt},
        {"http://localhost.", std::nullopt},
        {"http://example.com", std::nullopt},
        {"http://[::2]", std::nullopt},
        {"http://localhost:65536", std::nullopt},
        {"https://Example.COM:443", "https://example.com"},
        {"https://localhost:80", "https://localhost:80"},
        {"ftp://localhost", std::nullopt},
    };
    for (const auto& [text, origin] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(canonicalWebOrigin(text), origin);
        // Both functions must agree on https input, and the stricter one must refuse each http
        // origin the other accepts.
        EXPECT_EQ(canonicalHTTPSOrigin(text),
                  origin && origin->starts_with("https:") ? origin : std::nullopt);
    }
}

TEST(WebUrlTest, PortNumbersAreAbsentWhenEmptyOrOutOfRange) {
    EXPECT_EQ(urlPortNumber(std::nullopt), std::nullopt);
    EXPECT_EQ(urlPortNumber(""), std::nullopt);
    // Zero is a valid port number and must stay distinct from an absent one.
    EXPECT_EQ(urlPortNumber("0"), 0U);
    EXPECT_EQ(urlPortNumber("00443"), 443U);
    EXPECT_EQ(urlPortNumber("65535"), 65535U);
    EXPECT_EQ(urlPortNumber("65536"), std::nullopt);
    // This value exceeds 64 bits, so the parser has to notice the overflow and not wrap into the
    // valid range.
    EXPECT_EQ(urlPortNumber("99999999999999999999"), std::nullopt);
}

TEST(WebUrlTest, AppendingURLPathKeepsTheLinkAsWrittenButTheScheme) {
    // The outer space is dropped and the scheme lowercased, but the host keeps its capitals. Query
    // and fragment come without their ? and # marks.
    const auto link = appendingURLPath(" HTTP://Example.com:8080/a/b?x=1#top");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->scheme, "http");
    EXPECT_EQ(link->host, "Example.com");
    EXPECT_EQ(link->port, "8080");
    EXPECT_EQ(link->path, "/a/b");
    EXPECT_EQ(link->query, "x=1");
    EXPECT_EQ(link->fragment, "top");

    // The host is checked but not rewritten, whereas canonicalHTTPSOrigin would turn it into
    // 127.0.0.1.
    EXPECT_EQ(appendingURLPath("https://0x7f.1/x")->host, "0x7f.1");
    EXPECT_EQ(appendingURLPath("https://[2001:DB8::1]/x")->host, "[2001:DB8::1]");
    // Keeping the host as written doesn't relax the checks: 256 doesn't fit an address byte, 70000
    // is above 65535, and schemes other than http and https are refused.
    for (const std::string refused :
         {"ftp://example.com/file", "mailto:someone@example.com", "https://exa mple.com/",
          "https://exa%20mple.com/", "https://example.com:70000/", "https://1.256.0.0/",
          "no scheme"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(appendingURLPath(refused).has_value());
    }
}

}  // namespace
}  // namespace quorla::app_logic
