#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"

namespace quorla::app_logic {
namespace workspace_profile_update_logic_test {

using Avatar = EditableMembershipAvatar;
using Source = WorkspaceProfileUpdateSource;

std::string repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

struct NewSourceCase {
    std::string name;
    Avatar avatar;
    std::optional<std::string> displayName;
    // None: the source is made.
    std::optional<std::string> code{};
};

TEST(WorkspaceProfileUpdateLogicTest, CreateNewSourceChecksKeyThenNameThenEmoji) {
    const Avatar dog{Avatar::Emoji{"\U0001F436"}};
    const Avatar image{Avatar::UploadedImage{"avatars/key"}};
    const std::string tooLong = repeated("a", 51);
    const std::vector<NewSourceCase> cases{
        {.name = "empty object key before a bad name",
         .avatar = {Avatar::UploadedImage{""}},
         .displayName = tooLong,
         .code = "EMPTY_IMAGE_AVATAR_OBJECT_KEY"},
        {.name = "empty object key without a name",
         .avatar = {Avatar::UploadedImage{""}},
         .displayName = std::nullopt,
         .code = "EMPTY_IMAGE_AVATAR_OBJECT_KEY"},
        {.name = "image with a name of 51 scalars",
         .avatar = image,
         .displayName = tooLong,
         .code = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "present empty name",
         .avatar = image,
         .displayName = "",
         .code = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "emoji with a name of 51 scalars fails on the name",
         .avatar = dog,
         .displayName = tooLong,
         .code = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "two emoji",
         .avatar = {Avatar::Emoji{"\U0001F436\U0001F431"}},
         .displayName = "Ann",
         .code = "INVALID_EMOJI_GRAPHEME_COUNT"},
        {.name = "empty emoji",
         .avatar = {Avatar::Emoji{""}},
         .displayName = std::nullopt,
         .code = "INVALID_EMOJI_GRAPHEME_COUNT"},
        {.name = "letter as emoji",
         .avatar = {Avatar::Emoji{"a"}},
         .displayName = "Ann",
         .code = "INVALID_EMOJI_CHARACTER"},
        {.name = "image without a name", .avatar = image, .displayName = std::nullopt},
        {.name = "unchecked object key form", .avatar = image, .displayName = "Ann"},
        {.name = "50 two-byte scalars", .avatar = dog, .displayName = repeated("\u00E9", 50)},
        {.name = "spaces kept", .avatar = dog, .displayName = " Ann "},
    };

    for (const NewSourceCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto name = domain::toCanonicalText(row.displayName);

        const auto source = WorkspaceProfileUpdateLogic::createNewSource(row.avatar, name);

        if (row.code) {
            ASSERT_FALSE(source.has_value());
            EXPECT_EQ(source.error().code, *row.code);
        } else {
            ASSERT_TRUE(source.has_value()) << source.error().code;
            EXPECT_EQ(*source,
                      (Source{Source::NewProfile{{.avatar = row.avatar, .displayName = name}}}));
            EXPECT_EQ(
                domain::plainText(std::get<Source::NewProfile>(source->value).profile.displayName),
                row.displayName)
                << "the name is kept as given";
        }
    }
}

TEST(WorkspaceProfileUpdateLogicTest, CheckKeepsTheNameInTheFormGiven) {
    const std::optional<domain::CanonicalText> decomposed{"Zoe\u0301"};

    const auto checked = WorkspaceProfileUpdateLogic::checkEditableProfile(
        Avatar{Avatar::Emoji{"\U0001F98A"}}, decomposed);

    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(domain::plainText(*checked), "Zoe\u0301");
}

}  // namespace workspace_profile_update_logic_test
}  // namespace quorla::app_logic
