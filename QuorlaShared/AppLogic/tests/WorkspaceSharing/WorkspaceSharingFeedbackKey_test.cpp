/*
 * Pins the raw spellings of the sharing feedback keys and client failures, the step from a profile
 * update key to a sharing key, and the JSON form of a profile update feedback. An unknown spelling
 * gives nullopt when looked up directly but throws when it is met while decoding JSON.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"

#include <gtest/gtest.h>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingClientFailure.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace workspace_sharing_feedback_key_test {

using nlohmann::ordered_json;
using Feedback = WorkspaceProfileUpdateFeedback;

TEST(WorkspaceSharingFeedbackKeyTest, RawValuesMatchExactlyInLetterCase) {
    // The whole array is compared, so adding, removing or reordering a key fails here as well as
    // renaming one.
    EXPECT_EQ(domain::allRawValues<WorkspaceSharingFeedbackKey>(),
              (std::array<std::string_view, 11>{
                  "failed", "networkFailed", "linkRequired", "tokenInvalid", "rejected",
                  "nameInvalid", "displayNameRequired", "displayNameTooLong", "profileSaveFailed",
                  "profileConflict", "imageUploadFailed"}));
    EXPECT_EQ(domain::fromRawValue<WorkspaceSharingFeedbackKey>("failed"),
              WorkspaceSharingFeedbackKey::failed);
    EXPECT_EQ(domain::fromRawValue<WorkspaceSharingFeedbackKey>("Failed"), std::nullopt);
    EXPECT_EQ(kAllWorkspaceSharingClientFailures,
              (std::array{WorkspaceSharingClientFailure::configuration,
                          WorkspaceSharingClientFailure::network,
                          WorkspaceSharingClientFailure::unavailable,
                          WorkspaceSharingClientFailure::unexpected}));
    // Client failures are spelled in capitals, unlike the feedback keys, so here it is the
    // lower-case form that finds nothing.
    EXPECT_EQ(domain::fromRawValue<WorkspaceSharingClientFailure>("NETWORK"),
              WorkspaceSharingClientFailure::network);
    EXPECT_EQ(domain::fromRawValue<WorkspaceSharingClientFailure>("network"), std::nullopt);
    EXPECT_EQ(ordered_json(WorkspaceSharingClientFailure::unavailable).dump(), R"("UNAVAILABLE")");
    EXPECT_EQ(domain::fromRawValue<Feedback::Kind>("success"), std::nullopt);
}

TEST(WorkspaceSharingFeedbackKeyTest, ProfileUpdateKeysBecomeTheSharingKeyOfTheirName) {
    EXPECT_EQ(sharingFeedbackKey(WorkspaceProfileUpdateFeedbackKey::failed),
              WorkspaceSharingFeedbackKey::failed);
    EXPECT_EQ(sharingFeedbackKey(WorkspaceProfileUpdateFeedbackKey::networkFailed),
              WorkspaceSharingFeedbackKey::networkFailed);
    // None of the eleven sharing keys is called profileSaved, so a successful save has no
    // counterpart and callers must handle nullopt.
    EXPECT_EQ(sharingFeedbackKey(WorkspaceProfileUpdateFeedbackKey::profileSaved), std::nullopt);
}

TEST(WorkspaceSharingFeedbackKeyTest, ProfileUpdateFeedbackCodesExactlyKeyAndKind) {
    const Feedback saved{.key = WorkspaceProfileUpdateFeedbackKey::profileSaved,
                         .kind = Feedback::Kind::success};

    EXPECT_EQ(ordered_json(saved).dump(), R"({"key":"profileSaved","kind":"SUCCESS"})");
    domain::testing::expectEveryFieldCounts<ordered_json>(
        saved, {
                   domain::testing::vary("key", &Feedback::key,
                                         WorkspaceProfileUpdateFeedbackKey::networkFailed),
                   domain::testing::vary("kind", &Feedback::kind, Feedback::Kind::error),
               });
    // In turn: kind missing, key missing, wrong letter case in the key, wrong letter case in the
    // kind.
    for (const char* text :
         {R"({"key":"profileSaved"})", R"({"kind":"ERROR"})",
          R"({"key":"ProfileSaved","kind":"ERROR"})", R"({"key":"failed","kind":"error"})"}) {
        SCOPED_TRACE(text);
        // The cast to void shows that the decoded value is dropped on purpose; only the exception
        // matters.
        EXPECT_THROW((void)ordered_json::parse(text).get<Feedback>(), nlohmann::json::exception);
    }
}

}  // namespace workspace_sharing_feedback_key_test
}  // namespace quorla::app_logic
