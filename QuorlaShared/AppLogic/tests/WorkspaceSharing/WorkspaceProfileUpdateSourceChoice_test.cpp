/*
 * Checks the two steps that turn a profile source into a request message. toProfileChoice maps a
 * source to an rpc_contract choice, and makeMembershipProfileSource or
 * makeUpdateMembershipProfileSource then builds the message from that choice or returns an error.
 * The first test pins the mapping alone; the other two run both steps and differ in which choice
 * the second step refuses.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSourceChoice.h"

#include <gtest/gtest.h>

#include <string>

#include "taskapp/v1/workspace.pb.h"

namespace quorla::app_logic {
namespace workspace_profile_update_source_choice_test {

using Avatar = EditableMembershipAvatar;
using Source = WorkspaceProfileUpdateSource;

const domain::WorkspaceId kSourceWorkspace{"workspace-1"};
const std::string kObjectKey = "avatars/AAAAAAAAAAAAAAAAAAAAAA/BBBBBBBBBBBBBBBBBBBBBB";

TEST(WorkspaceProfileUpdateSourceChoiceTest, EachSourceBecomesItsChoiceWithTextsAsGiven) {
    // The name has a space at both ends, so a mapping that trimmed it would fail the comparison
    // below.
    const Source emojiProfile{Source::NewProfile{
        {.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = " Zoe\u0301 "}}};
    const Source imageProfile{Source::NewProfile{
        {.avatar = {Avatar::UploadedImage{kObjectKey}}, .displayName = std::nullopt}}};

    // The expected value stands in parentheses because EXPECT_EQ is a macro: the commas between
    // the braces would otherwise split it into extra arguments.
    EXPECT_EQ(toProfileChoice(emojiProfile),
              (rpc_contract::ProfileChoice{rpc_contract::NewProfileChoice{
                  .displayName = " Zoe\u0301 ",
                  .avatar = rpc_contract::EmojiAvatarChoice{"\U0001F436"}}}));
    EXPECT_EQ(toProfileChoice(imageProfile),
              (rpc_contract::ProfileChoice{rpc_contract::NewProfileChoice{
                  .displayName = std::nullopt,
                  .avatar = rpc_contract::UploadedAvatarChoice{kObjectKey}}}));
    // A plain and a renamed copy share one choice type and differ only in displayName, so an
    // absent name must stay nullopt and an empty one must stay "".
    EXPECT_EQ(toProfileChoice(Source{Source::CopySource{kSourceWorkspace}}),
              (rpc_contract::ProfileChoice{rpc_contract::CopiedProfileChoice{
                  .from = kSourceWorkspace, .displayName = std::nullopt}}));
    EXPECT_EQ(toProfileChoice(Source{Source::CopySourceWithDisplayName{kSourceWorkspace, ""}}),
              (rpc_contract::ProfileChoice{
                  rpc_contract::CopiedProfileChoice{.from = kSourceWorkspace, .displayName = ""}}));
    EXPECT_EQ(toProfileChoice(Source{Source::PreserveAvatar{" Bo"}}),
              rpc_contract::ProfileChoice{rpc_contract::KeptAvatarProfileChoice{" Bo"}});
    // A missing name turns into empty text here, whereas a new profile and a plain copy keep it as
    // nullopt.
    EXPECT_EQ(toProfileChoice(Source{Source::PreserveAvatar{std::nullopt}}),
              rpc_contract::ProfileChoice{rpc_contract::KeptAvatarProfileChoice{""}});
}

TEST(WorkspaceProfileUpdateSourceChoiceTest, NewMembershipCarriesAllButTheKeptAvatar) {
    const auto newProfile = rpc_contract::makeMembershipProfileSource(toProfileChoice(Source{
        Source::NewProfile{{.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = " Ann "}}}));
    const auto copy = rpc_contract::makeMembershipProfileSource(
        toProfileChoice(Source{Source::CopySource{kSourceWorkspace}}));
    const auto renamed = rpc_contract::makeMembershipProfileSource(
        toProfileChoice(Source{Source::CopySourceWithDisplayName{kSourceWorkspace, "Bo"}}));
    const auto kept = rpc_contract::makeMembershipProfileSource(
        toProfileChoice(Source{Source::PreserveAvatar{"Bo"}}));

    // The ASSERT ends the test before the result is dereferenced, and the error code after it is
    // read only when the assertion fails.
    ASSERT_TRUE(newProfile.has_value()) << newProfile.error().code;
    EXPECT_EQ(newProfile->new_profile().display_name(), " Ann ");
    EXPECT_EQ(newProfile->new_profile().avatar().emoji().emoji(), "\U0001F436");
    ASSERT_TRUE(copy.has_value()) << copy.error().code;
    EXPECT_EQ(copy->copy_from_workspace_id().value(), "workspace-1");
    // The message records whether a copied name is present, so a plain copy has to leave the field
    // unset, not merely empty.
    EXPECT_FALSE(copy->has_copied_display_name());
    ASSERT_TRUE(renamed.has_value()) << renamed.error().code;
    EXPECT_EQ(renamed->copy_from_workspace_id().value(), "workspace-1");
    EXPECT_EQ(renamed->copied_display_name(), "Bo");
    // The update builder in the next test accepts this same kind of choice; only the builder for a
    // new membership refuses it.
    ASSERT_FALSE(kept.has_value());
    EXPECT_EQ(kept.error().code, "KEPT_AVATAR_NOT_ALLOWED");
}

TEST(WorkspaceProfileUpdateSourceChoiceTest, ProfileUpdateCarriesAllButTheRenamedCopy) {
    const auto newProfile =
        rpc_contract::makeUpdateMembershipProfileSource(toProfileChoice(Source{Source::NewProfile{
            {.avatar = {Avatar::UploadedImage{kObjectKey}}, .displayName = std::nullopt}}}));
    const auto copy = rpc_contract::makeUpdateMembershipProfileSource(
        toProfileChoice(Source{Source::CopySource{kSourceWorkspace}}));
    const auto renamed = rpc_contract::makeUpdateMembershipProfileSource(
        toProfileChoice(Source{Source::CopySourceWithDisplayName{kSourceWorkspace, "Bo"}}));
    const auto kept = rpc_contract::makeUpdateMembershipProfileSource(
        toProfileChoice(Source{Source::PreserveAvatar{" Bo "}}));

    ASSERT_TRUE(newProfile.has_value()) << newProfile.error().code;
    // A protobuf string getter gives "" for an unset field as well as for an empty one, so this
    // line does not tell the two apart.
    EXPECT_EQ(newProfile->new_profile().display_name(), "");
    EXPECT_EQ(newProfile->new_profile().avatar().uploaded_image().object_key(), kObjectKey);
    ASSERT_TRUE(copy.has_value()) << copy.error().code;
    EXPECT_EQ(copy->copy_from_workspace_id().value(), "workspace-1");
    // The reverse of the new membership: the renamed copy is refused and the kept avatar goes
    // through.
    ASSERT_FALSE(renamed.has_value());
    EXPECT_EQ(renamed.error().code, "RENAMED_COPY_NOT_ALLOWED");
    ASSERT_TRUE(kept.has_value()) << kept.error().code;
    EXPECT_EQ(kept->preserve_current_avatar().display_name(), " Bo ");
}

}  // namespace workspace_profile_update_source_choice_test
}  // namespace quorla::app_logic
