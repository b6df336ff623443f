/*
 * Runs one table of strings through both the invitation token and the token digest factories,
 * expecting the same verdict from each but a different error code.
 */
#include "Domain/WorkspaceSharingLogic.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

// 42 alphabet characters, all kinds of them, followed by the final digit.
const std::string kBody = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef0123456789";

TEST(WorkspaceSharingLogicTest, TokenAndDigestAcceptExactlyCanonicalBase64UrlOf32Bytes) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // 43 characters carry 258 bits, two more than 32 bytes need, so the last character must leave
    // its two low bits zero: A (0), w (48) and 8 (60) do, B (1) does not. The two accented rows
    // differ because that letter takes two bytes in UTF-8: 2 + 40 + 1 gives 43 bytes, 2 + 41 + 1
    // gives 43 characters but 44 bytes.
    const Case cases[] = {
        {"ends in A", kBody + "A", true},
        {"ends in 8", kBody + "8", true},
        {"URL-safe characters", "-_" + kBody.substr(2) + "w", true},
        {"ends in B", kBody + "B", false},
        {"42 characters", kBody, false},
        {"44 characters", kBody + "AA", false},
        {"padding", kBody.substr(1) + "A=", false},
        {"plus", "+" + kBody.substr(1) + "A", false},
        {"slash", kBody.substr(1) + "/A", false},
        {"space", " " + kBody.substr(1) + "A", false},
        {"non-ASCII letter in 43 bytes", "\u00E9" + kBody.substr(2) + "A", false},
        {"non-ASCII letter in 43 characters", "\u00E9" + kBody.substr(1) + "A", false},
        {"NUL byte", std::string(1, '\0') + kBody.substr(1) + "A", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        const auto token = WorkspaceSharingLogic::createInvitationToken(c.text);
        const auto digest = WorkspaceSharingLogic::createInvitationTokenDigest(c.text);
        if (c.valid) {
            EXPECT_EQ(token, InvitationToken{c.text});
            EXPECT_EQ(digest, InvitationTokenDigest{c.text});
        } else {
            EXPECT_EQ(token, std::unexpected(DomainError{"INVALID_INVITATION_TOKEN"}));
            EXPECT_EQ(digest, std::unexpected(DomainError{"INVALID_INVITATION_TOKEN_DIGEST"}));
        }
    }
}

}  // namespace
}  // namespace quorla::domain
