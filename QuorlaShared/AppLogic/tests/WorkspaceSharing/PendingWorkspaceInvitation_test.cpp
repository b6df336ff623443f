/*
 * Checks the JSON form of a pending invitation: its exact text, what decoding accepts and refuses,
 * and that no field is lost on the way.
 */
#include "AppLogic/WorkspaceSharing/PendingWorkspaceInvitation.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace pending_workspace_invitation_test {

using nlohmann::ordered_json;

// Doubles of this size lie 2^-23 apart, about 0.00000012, so this instant and the varied one
// ending in 8 are neighbours. Losing even the last bit could make them equal; a much larger
// instant could merge the two literals.
const PendingWorkspaceInvitation kPending{.token = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc",
                                          .receivedAt = 787654321.1234567};

TEST(PendingWorkspaceInvitationTest, EveryFieldCountsAndTheInstantReadsBackExactly) {
    domain::testing::expectEveryFieldCounts<ordered_json>(
        kPending, {
                      domain::testing::vary("token", &PendingWorkspaceInvitation::token,
                                            std::string("another")),
                      domain::testing::vary("receivedAt", &PendingWorkspaceInvitation::receivedAt,
                                            787654321.1234568),
                  });
}

TEST(PendingWorkspaceInvitationTest, CodesTokenThenReceivedAt) {
    EXPECT_EQ(ordered_json(PendingWorkspaceInvitation{.token = "t", .receivedAt = 0.5}).dump(),
              R"({"token":"t","receivedAt":0.5})");
}

// Key order does not matter and the whole number 12 becomes a double. The token is taken as it
// stands, so decoding successfully says nothing about its form.
TEST(PendingWorkspaceInvitationTest, DecodingNeedsBothKeysIgnoresOthersAndKeepsTheToken) {
    EXPECT_EQ(ordered_json::parse(R"({"receivedAt":12,"extra":true,"token":"not checked"})")
                  .get<PendingWorkspaceInvitation>(),
              (PendingWorkspaceInvitation{.token = "not checked", .receivedAt = 12}));

    // Values are not converted between types: the string "1" is no instant, and null does not
    // stand for an absent one.
    for (const char* text :
         {R"({"token":"t"})", R"({"receivedAt":1})", R"({"token":"t","receivedAt":"1"})",
          R"({"token":1,"receivedAt":1})", R"({"token":"t","receivedAt":null})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<PendingWorkspaceInvitation>(),
                     nlohmann::json::exception);
    }
}

}  // namespace pending_workspace_invitation_test
}  // namespace quorla::app_logic
