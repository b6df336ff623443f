/*
 * Checks the rules behind the profile editor: which display names pass, which emoji are offered,
 * and which emoji is selected at the start. The emoji tests build on the candidates of
 * domain::MembershipProfileLogic, and a counting random source shows whether a draw was made.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileEditorLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::app_logic {
namespace workspace_profile_editor_logic_test {

using ValidationError = WorkspaceProfileDisplayNameValidationError;

TEST(WorkspaceProfileEditorLogicTest, ValidateDisplayNameTrimsBlanksOnlyToTestForEmptiness) {
    struct Case {
        std::string name;
        std::string text;
        std::optional<ValidationError> error;
    };
    const std::string letters49(49, 'a');
    // Blanks are trimmed only to see whether anything is left; the limit of 50 counts the scalars
    // of the text as given. Two spaces and 49 letters make 51 and fail, though trimming would
    // leave 49. The set of blanks is not Unicode's White_Space: U+FEFF counts as blank here
    // although it lacks that property, and U+0085 does not although it has it.
    const std::vector<Case> cases{
        {"spaces only", "   ", ValidationError::required},
        {"empty", "", ValidationError::required},
        {"ideographic space and byte order mark", "\u3000\uFEFF", ValidationError::required},
        {"every blank", "\t\n\v\f\r \u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F",
         ValidationError::required},
        {"next line is no blank", "\u0085", std::nullopt},
        {"spaces kept around a name", " Ann ", std::nullopt},
        {"50 letters", letters49 + "a", std::nullopt},
        {"51 letters", letters49 + "aa", ValidationError::tooLong},
        {"49 letters after two spaces", "  " + letters49, ValidationError::tooLong},
        // A flag is two scalars.
        {"25 flags",
         [] {
             // 25 flags of two scalars make exactly 50. They take 200 bytes in UTF-8, so a limit
             // counted in bytes would refuse them.
             std::string flags;
             for (int i = 0; i < 25; ++i) {
                 flags += "\U0001F1EF\U0001F1F5";
             }
             return flags;
         }(),
         std::nullopt},
        {"25 flags and a letter",
         [] {
             // This is 51 scalars but only 26 visible characters, so a limit counted in graphemes
             // would let it through.
             std::string flags = "a";
             for (int i = 0; i < 25; ++i) {
                 flags += "\U0001F1EF\U0001F1F5";
             }
             return flags;
         }(),
         ValidationError::tooLong},
    };

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        const auto checked = WorkspaceProfileEditorLogic::validateDisplayName(row.text);

        if (row.error) {
            ASSERT_FALSE(checked.has_value());
            EXPECT_EQ(checked.error(), *row.error);
        } else {
            ASSERT_TRUE(checked.has_value());
            // The accepted name comes back unchanged, with the spaces around " Ann " still there.
            EXPECT_EQ(*checked, row.text);
        }
    }
}

TEST(WorkspaceProfileEditorLogicTest, EmojiCandidatesPutAnUnlistedCurrentEmojiFirst) {
    const auto& six = domain::MembershipProfileLogic::emojiCandidates;
    const std::vector<std::string> listed(six.begin(), six.end());
    const auto emoji = [](std::string text) {
        return std::optional(
            domain::MembershipAvatar{domain::MembershipAvatar::Emoji{std::move(text)}});
    };
    // The frog is not among the candidates, so it is expected in front of the full list. The bear
    // used below is already listed and must be neither repeated nor moved.
    std::vector<std::string> withFrog{"\U0001F438"};
    withFrog.insert(withFrog.end(), six.begin(), six.end());

    EXPECT_EQ(WorkspaceProfileEditorLogic::emojiCandidates(emoji("\U0001F438")), withFrog);
    EXPECT_EQ(WorkspaceProfileEditorLogic::emojiCandidates(emoji("\U0001F43B")), listed);
    EXPECT_EQ(WorkspaceProfileEditorLogic::emojiCandidates(
                  domain::MembershipAvatar{domain::ImageAvatar{.objectKey = "avatars/a/b"}}),
              listed);
    EXPECT_EQ(WorkspaceProfileEditorLogic::emojiCandidates(std::nullopt), listed);
}

TEST(WorkspaceProfileEditorLogicTest, InitialEmojiKeepsTheCurrentEmojiElseDrawsOne) {
    int draws = 0;
    // Returns a fixed value so that the drawn index is known, and counts its calls through the
    // captured reference.
    const domain::RandomSource random = [&draws] {
        ++draws;
        return 0.5;
    };

    EXPECT_EQ(WorkspaceProfileEditorLogic::initialEmoji(
                  domain::MembershipAvatar{domain::MembershipAvatar::Emoji{"\U0001F438"}}, random),
              "\U0001F438");
    // An emoji that is already set is returned without using the random source, even though this
    // one is not a candidate.
    EXPECT_EQ(draws, 0);
    // With six candidates a draw of 0.5 gives index 3, as 0.5 × 6 = 3.
    EXPECT_EQ(WorkspaceProfileEditorLogic::initialEmoji(std::nullopt, random),
              domain::MembershipProfileLogic::emojiCandidates[3]);
    EXPECT_EQ(draws, 1);
}

}  // namespace workspace_profile_editor_logic_test
}  // namespace quorla::app_logic
