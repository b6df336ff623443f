/*
 * Checks which texts are accepted as announcement links, using one table of addresses and
 * verdicts.
 */
#include "AppLogic/Announcements/AnnouncementURLRule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

struct UrlCase {
    std::string text;
    bool accepted;
};

TEST(AnnouncementURLRuleTest, AcceptsOnlyPlainHttpsAddressesWithAHost) {
    const std::vector<UrlCase> cases = {
        {"https://a", true},
        {"HTTPS://a/b", true},
        {"hTtPs://example.com:8443/p?q=1#f", true},
        {"https://[2001:db8::1]/x", true},
        {"https://[::ffff:1.2.3.4]", true},
        {"https://user@example.com", true},
        {"http://a", false},
        {"https:///a", false},
        {"https:/a", false},
        {"https://\\a", false},
        {"https://a\\b", false},
        {"https://a b", false},
        {" https://a", false},
        {"https://a\t", false},
        {"https://a\xc2\xa0", false},
        {"https://a\xc2\x85", false},
        {"https://a\xe2\x80\xa8", false},
        {"https://a\xef\xbb\xbf", false},
        {"https://a\x7f", false},
        {"https://", false},
        {"https://[v1.x]", false},
        {"https://[2001:db8::zz]", false},
        {"https://a:65536", false},
        {"ftp://a", false},
        {"", false},
    };
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AnnouncementURLRule::accepts(text), accepted);
    }
}

}  // namespace
}  // namespace quorla::app_logic
