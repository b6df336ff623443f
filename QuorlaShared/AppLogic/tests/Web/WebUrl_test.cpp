#include "AppLogic/Web/WebUrl.h"

#include <gtest/gtest.h>

#include "AppLogic/Web/UrlHost.h"

namespace quorla::app_logic {
namespace {

struct OriginCase {
    std::string text;
    std::optional<std::string> origin;
};

TEST(WebUrlTest, CanonicalHTTPSOriginCleansUpAndKeepsOnlySchemeHostAndPort) {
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

TEST(WebUrlTest, PortNumbersAreAbsentWhenEmptyOrOutOfRange) {
    EXPECT_EQ(urlPortNumber(std::nullopt), std::nullopt);
    EXPECT_EQ(urlPortNumber(""), std::nullopt);
    EXPECT_EQ(urlPortNumber("0"), 0U);
    EXPECT_EQ(urlPortNumber("00443"), 443U);
    EXPECT_EQ(urlPortNumber("65535"), 65535U);
    EXPECT_EQ(urlPortNumber("65536"), std::nullopt);
    EXPECT_EQ(urlPortNumber("99999999999999999999"), std::nullopt);
}

struct HostCase {
    std::string host;
    std::optional<std::string> canonical;
};

TEST(UrlHostTest, NumericHostsAreReadAsBrowsersReadIPv4Addresses) {
    const std::vector<HostCase> cases = {
        {"127.0.0.1", "127.0.0.1"},
        {"0x7f.1", "127.0.0.1"},
        {"0X7F.0.0.1", "127.0.0.1"},
        {"0177.0.0.01", "127.0.0.1"},
        {"2130706433", "127.0.0.1"},
        {"0x", "0.0.0.0"},
        {"1.2.3.4.", "1.2.3.4"},
        {"192.168.257", "192.168.1.1"},
        {"4294967295", "255.255.255.255"},
        {"4294967296", std::nullopt},
        {"1.256.0.0", std::nullopt},
        {"1.2.3.256", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"08.1.1.1", std::nullopt},
        {"0x1g.1", std::nullopt},
        {"1..1", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"example.0x", std::nullopt},
        {"example.1a", "example.1a"},
        {"1.2.3.4..", "1.2.3.4.."},
        {"Sub_Domain.Example.com", "sub_domain.example.com"},
        {"", std::nullopt},
    };
    for (const auto& [host, canonical] : cases) {
        SCOPED_TRACE(host);
        EXPECT_EQ(canonicalUrlHost(host), canonical);
    }
}

TEST(UrlHostTest, IPv6LiteralsAreCompressedOrRefused) {
    const std::vector<HostCase> cases = {
        {"[::]", "[::]"},
        {"[::1]", "[::1]"},
        {"[1:0:0:2:0:0:0:3]", "[1:0:0:2::3]"},
        {"[1:0:0:2:0:0:3:4]", "[1::2:0:0:3:4]"},
        {"[1:0:2:3:4:5:6:7]", "[1:0:2:3:4:5:6:7]"},
        {"[::ffff:192.168.1.1]", "[::ffff:c0a8:101]"},
        {"[1:2:3:4:5:6:7:8:9]", std::nullopt},
        {"[1::2::3]", std::nullopt},
        {"[12345::1]", std::nullopt},
        {"[1.2.3.4::1]", std::nullopt},
        {"[::1.2.3.4:1]", std::nullopt},
        {"[v1.future]", std::nullopt},
    };
    for (const auto& [host, canonical] : cases) {
        SCOPED_TRACE(host);
        EXPECT_EQ(canonicalUrlHost(host), canonical);
    }
}

TEST(WebUrlTest, AppendingURLPathKeepsTheLinkAsWrittenButTheScheme) {
    const auto link = appendingURLPath(" HTTP://Example.com:8080/a/b?x=1#top");
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->scheme, "http");
    EXPECT_EQ(link->host, "Example.com");
    EXPECT_EQ(link->port, "8080");
    EXPECT_EQ(link->path, "/a/b");
    EXPECT_EQ(link->query, "x=1");
    EXPECT_EQ(link->fragment, "top");

    EXPECT_EQ(appendingURLPath("https://0x7f.1/x")->host, "0x7f.1");
    EXPECT_EQ(appendingURLPath("https://[2001:DB8::1]/x")->host, "[2001:DB8::1]");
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
