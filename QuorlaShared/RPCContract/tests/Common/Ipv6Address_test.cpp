/*
 * Checks that IPv6 text is parsed into eight 16-bit groups and written back in one canonical
 * lower-case form, and that malformed text gives no value.
 */
#include "RPCContract/Common/Ipv6Address.h"

#include <gtest/gtest.h>

namespace quorla::rpc_contract {
namespace {

TEST(Ipv6AddressTest, ReadsGroupsAndWritesTheCompressedForm) {
    struct Case {
        std::string text;
        Ipv6Groups groups;
        std::string canonical;
    };
    const std::vector<Case> cases = {
        {"::", {}, "::"},
        {"2001:0DB8:0:0:0:0:0:1", {0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}, "2001:db8::1"},
        {"1::", {1, 0, 0, 0, 0, 0, 0, 0}, "1::"},
        {"1:0:0:2:0:0:0:3", {1, 0, 0, 2, 0, 0, 0, 3}, "1:0:0:2::3"},
        {"0:0:1:0:0:2:0:0", {0, 0, 1, 0, 0, 2, 0, 0}, "::1:0:0:2:0:0"},
        {"1:0:1:1:1:1:1:1", {1, 0, 1, 1, 1, 1, 1, 1}, "1:0:1:1:1:1:1:1"},
        {"::ffff:192.168.1.1", {0, 0, 0, 0, 0, 0xffff, 0xc0a8, 0x101}, "::ffff:c0a8:101"},
        {"1:2:3:4:5:6:1.2.3.4", {1, 2, 3, 4, 5, 6, 0x102, 0x304}, "1:2:3:4:5:6:102:304"},
        {"1:2:3:4:5:6:7::", {1, 2, 3, 4, 5, 6, 7, 0}, "1:2:3:4:5:6:7:0"},
    };
    for (const auto& [text, groups, canonical] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = parseIpv6Address(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, groups);
        EXPECT_EQ(serializeIpv6Address(*parsed), canonical);
    }
}

// "1:2:3:4:5:6:7::8" is refused because eight groups leave nothing for "::" to stand for. A dotted
// tail must come last and have four parts up to 255 without leading zeros.
TEST(Ipv6AddressTest, RefusesMalformedAddresses) {
    for (const std::string text :
         {"", ":", ":::", "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7", "1::2::3", "12345::1", "1:::2",
          "g::1", "1.2.3.4::1", "::1.2.3.4:1", "::1.2.3", "::01.2.3.4", "::1.2.3.256",
          "1:2:3:4:5:6:7::8", ":1::2", "1::2:"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseIpv6Address(text).has_value());
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
