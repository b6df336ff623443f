/*
 * Feeds a table of candidate keys to isValid and compares the verdicts: a key passes when it is
 * the lowercase prefix avatars/ followed by two slash-separated segments of exactly 22 characters.
 */
#include "Domain/Workspace/AvatarObjectKeyLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

TEST(AvatarObjectKeyLogicTest, AcceptsOnlyAvatarsAndTwo22CharacterSegments) {
    const std::string a(22, 'a');
    // Eight characters twice plus six make 22, so the valid row covers the ends of the letter and
    // digit ranges, the underscore and the hyphen.
    const std::string mixed = "AZaz09_-AZaz09_-AZaz09";
    struct Case {
        std::string key;
        bool valid;
    };
    const Case cases[] = {
        {"avatars/" + mixed + "/" + a, true},
        {"Avatars/" + a + "/" + a, false},
        {"avatars/" + std::string(21, 'a') + "/" + a, false},
        {"avatars/" + a + "/" + std::string(23, 'a'), false},
        {"avatars/" + a + "/" + a + "/", false},
        {"avatars/" + a + "/" + a + "/" + a, false},
        {"avatars/" + a + "//" + a, false},
        {"/avatars/" + a + "/" + a, false},
        {"avatars/" + std::string(21, 'a') + "+/" + a, false},
        {"avatars/" + a + "/" + std::string(21, 'a') + "=", false},
        {"avatars/" + std::string(20, 'a') + "\u00E9/" + a, false},
        {"avatars/" + a, false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AvatarObjectKeyLogic::isValid(c.key), c.valid);
    }
}

}  // namespace
}  // namespace quorla::domain
