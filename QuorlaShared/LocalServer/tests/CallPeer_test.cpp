/*
 * Checks how a call's peer text is turned into an IPv4 address and port, through one table of
 * texts and expected endpoints. Anything but a complete IPv4 peer must give no endpoint.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Documents/CallPeer.h"

namespace quorla::local_server {
namespace {

TEST(CallPeerTest, ReadsAnIpv4PeerAndNothingElse) {
    struct Case {
        const char* peer;
        std::optional<TcpEndpoint> endpoint;
    };
    // The refused texts each break one rule. For instance 65536 is one past the largest 16-bit
    // port, 256 one past the largest octet, and "+80" and "0127" are forms a lenient number parser
    // would accept.
    const std::vector<Case> cases = {
        {"ipv4:127.0.0.1:54321", ipv4Endpoint({127, 0, 0, 1}, 54321)},
        {"ipv4:10.1.255.0:1", ipv4Endpoint({10, 1, 255, 0}, 1)},
        {"ipv6:[::1]:54321", std::nullopt},
        {"ipv6:%5B::ffff:127.0.0.1%5D:54321", std::nullopt},
        {"unix:/tmp/socket", std::nullopt},
        {"ipv4:127.0.0.1", std::nullopt},
        {"ipv4:127.0.0.1:", std::nullopt},
        {"ipv4:127.0.0.1:65536", std::nullopt},
        {"ipv4:127.0.0.1:+80", std::nullopt},
        {"ipv4:127.0.0.256:80", std::nullopt},
        {"ipv4:127.0.1:80", std::nullopt},
        {"ipv4:127.0.0.1.1:80", std::nullopt},
        {"ipv4:127.0.0.:80", std::nullopt},
        {"ipv4:127..0.1:80", std::nullopt},
        {"ipv4:0127.0.0.1:80", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& entry : cases) {
        // Names the failing text, since all cases share the one check below.
        SCOPED_TRACE(entry.peer);
        EXPECT_EQ(callPeerEndpoint(entry.peer), entry.endpoint);
    }
}

}  // namespace
}  // namespace quorla::local_server
