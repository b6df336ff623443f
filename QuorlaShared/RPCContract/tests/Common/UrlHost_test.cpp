/*
 * Checks how a URL host is brought to one canonical spelling and how loopback hosts are
 * recognised. Canonicalising lower-cases names, rewrites numeric hosts as four decimal parts and
 * compresses bracketed IPv6 literals, or gives no value for a host it refuses.
 */
#include "RPCContract/Common/UrlHost.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(UrlHostTest, LoopbackHostsAreLocalhostThe127NetworkAndTheIPv6Loopback) {
    for (const char* host : {"localhost", "127.0.0.1", "127.0.0.0", "127.255.255.255", "[::1]"}) {
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    }
    // The comparison is on the spelling as given: upper case, a trailing dot or a missing bracket
    // around ::1 is enough to fail.
    for (const char* host : {"localhost.", "LOCALHOST", "127.example.com", "127.0.0", "127.0.0.1.",
                             "128.0.0.1", "0.0.0.0", "[::]", "[::2]", "::1", ""}) {
        EXPECT_FALSE(isLoopbackHost(host)) << host;
    }
}

// An empty canonical means that the host must be refused.
struct HostCase {
    std::string host;
    std::optional<std::string> canonical;
};

TEST(UrlHostTest, NumericHostsAreReadAsBrowsersReadIPv4Addresses) {
    // A last part fills all remaining bytes, so in 192.168.257 the 257 is 0x0101 and gives 1.1.
    // The prefix 0x means hexadecimal and a leading 0 octal, which is why 08 fails. A numeric last
    // label makes the whole host an IPv4 address, so example.0x is refused while example.1a stays
    // a name. One trailing dot is dropped; two leave an empty last label, and the host is kept as
    // a name.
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
    // In [1:0:0:2:0:0:3:4] both zero runs have length two and the first is compressed. The
    // future-version form is refused here.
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

}  // namespace
}  // namespace quorla::rpc_contract
