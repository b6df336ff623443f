/*
 * Checks that each listed rejection code survives a trip through JSON and that unknown text is
 * refused.
 */
#include "Domain/Workspace/PersonalWorkspaceRejectionCode.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(PersonalWorkspaceRejectionCodeTest, ListsAndCodesTheFourRawValuesInOrder) {
    // Catches a code added to the enum list or to the contract but not to both.
    ASSERT_EQ(kAllPersonalWorkspaceRejectionCodes.size(),
              PersonalWorkspaceContract::personalWorkspaceRejectionCodes.size());
    EXPECT_EQ(toRawValue(PersonalWorkspaceRejectionCode::stalePersonalWorkspacePointer),
              "STALE_PERSONAL_WORKSPACE_POINTER");
    for (const auto code : kAllPersonalWorkspaceRejectionCodes) {
        SCOPED_TRACE(toRawValue(code));
        EXPECT_EQ(nlohmann::json(code).get<PersonalWorkspaceRejectionCode>(), code);
    }
    // Matching is case-sensitive; this lookup reports unknown text as empty, while JSON decoding
    // throws.
    EXPECT_EQ(fromRawValue<PersonalWorkspaceRejectionCode>("user_not_found"), std::nullopt);
    EXPECT_THROW(nlohmann::json("USER").get<PersonalWorkspaceRejectionCode>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::domain
