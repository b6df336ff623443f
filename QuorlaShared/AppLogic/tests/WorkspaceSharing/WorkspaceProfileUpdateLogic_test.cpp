/*
 * Checks how a profile edit becomes an update source and how that source becomes text.
 * createNewSource either refuses an avatar and name with an error code or keeps both as given.
 * fingerprint then writes a source and its target workspace as a compact JSON array, and
 * storageScope does the same for a user and workspace. Expected texts are compared exactly, since
 * a changed escape or order would make a different string for the same data.
 */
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
    // Empty and "" are different inputs: no name is accepted, while a name that is present but
    // empty is refused for its length.
    std::optional<std::string> displayName;
    // None: the source is made.
    std::optional<std::string> code{};
};

TEST(WorkspaceProfileUpdateLogicTest, CreateNewSourceChecksKeyThenNameThenEmoji) {
    const Avatar dog{Avatar::Emoji{"\U0001F436"}};
    const Avatar image{Avatar::UploadedImage{"avatars/key"}};
    const std::string tooLong = repeated("a", 51);
    // The first row has two faults, an empty object key and a name of 51 letters, and must report
    // the key. Emoji are counted before they are classified: two emoji or none fail on the
    // grapheme count, while "a" is one grapheme and fails as a character. The name limit counts
    // scalars, so 50 times U+00E9 passes although it takes 100 bytes.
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
            // Compares the plain text as well, because names compare equal by NFC and the check
            // above would not notice a name that had been normalized.
            EXPECT_EQ(
                domain::plainText(std::get<Source::NewProfile>(source->value).profile.displayName),
                row.displayName)
                << "the name is kept as given";
        }
    }
}

TEST(WorkspaceProfileUpdateLogicTest, CheckKeepsTheNameInTheFormGiven) {
    // An e followed by the combining acute U+0301. NFC would join the two into the single scalar
    // U+00E9, so a normalized result would differ from the text expected below.
    const std::optional<domain::CanonicalText> decomposed{"Zoe\u0301"};

    const auto checked = WorkspaceProfileUpdateLogic::checkEditableProfile(
        Avatar{Avatar::Emoji{"\U0001F98A"}}, decomposed);

    ASSERT_TRUE(checked.has_value());
    EXPECT_EQ(domain::plainText(*checked), "Zoe\u0301");
}

struct FingerprintCase {
    Source source;
    std::string text;
};

TEST(WorkspaceProfileUpdateLogicTest, FingerprintListsKindTargetAndTheSourcesTextsInOrder) {
    const domain::WorkspaceId w1{"w1"};
    const std::vector<FingerprintCase> cases{
        {{Source::PreserveAvatar{std::nullopt}}, R"(["PRESERVE_AVATAR","w1",null])"},
        {{Source::PreserveAvatar{"Bo"}}, R"(["PRESERVE_AVATAR","w1","Bo"])"},
        {{Source::CopySource{{"w2"}}}, R"(["COPY_SOURCE","w1","w2"])"},
        {{Source::CopySourceWithDisplayName{{"w2"}, "Bo"}},
         R"(["COPY_SOURCE_WITH_DISPLAY_NAME","w1","w2","Bo"])"},
        {{Source::NewProfile{
             {.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = std::nullopt}}},
         "[\"NEW\",\"w1\",null,\"EMOJI\",\"\U0001F436\"]"},
        {{Source::NewProfile{
             {.avatar = {Avatar::UploadedImage{"avatars/a/b"}}, .displayName = ""}}},
         R"(["NEW","w1","","UPLOADED_IMAGE","avatars/a/b"])"},
        {{Source::PreserveAvatar{"a\"b\\c\td\u001Fe/f\u00E9\u007F"}},
         "[\"PRESERVE_AVATAR\",\"w1\",\"a\\\"b\\\\c\\td\\u001fe/f\u00E9\u007F\"]"},
        {{Source::PreserveAvatar{"\b\f\n\r\u000B"}},
         R"(["PRESERVE_AVATAR","w1","\b\f\n\r\u000b"])"},
        {{Source::PreserveAvatar{"ok\xFF"}}, "[\"PRESERVE_AVATAR\",\"w1\",\"ok\uFFFD\"]"},
    };

    for (const FingerprintCase& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(WorkspaceProfileUpdateLogic::fingerprint(w1, row.source), row.text);
    }
    // Counts the text without any spaces: 17 for the quoted kind, 4 for "w1", 4 for null, 2 commas
    // and 2 brackets make 29.
    EXPECT_EQ(WorkspaceProfileUpdateLogic::fingerprint(w1, cases[0].source).size(), 29U);
}

TEST(WorkspaceProfileUpdateLogicTest, FingerprintTellsApartNamesThatDifferInSpaceOrForm) {
    const domain::WorkspaceId w1{"w1"};
    const auto kept = [&](std::string name) {
        return WorkspaceProfileUpdateLogic::fingerprint(w1, {Source::PreserveAvatar{name}});
    };

    // A trailing space is part of the name here, so the two texts must differ.
    EXPECT_NE(kept("Ann"), kept("Ann "));
    // Equal as sources, as names compare by NFC, but not the same request text.
    ASSERT_EQ((Source{Source::PreserveAvatar{"Zo\u00E9"}}),
              (Source{Source::PreserveAvatar{"Zoe\u0301"}}));
    EXPECT_NE(kept("Zo\u00E9"), kept("Zoe\u0301"));
    // The same text "w2" is a display name on one side and a source workspace on the other; the
    // kind at the front keeps them apart.
    EXPECT_NE(kept("w2"),
              WorkspaceProfileUpdateLogic::fingerprint(w1, {Source::CopySource{{"w2"}}}));
    // The same source aimed at another workspace gives another fingerprint, because the target is
    // part of the text.
    EXPECT_NE(kept("Bo"),
              WorkspaceProfileUpdateLogic::fingerprint({"w2"}, {Source::PreserveAvatar{"Bo"}}));
}

TEST(WorkspaceProfileUpdateLogicTest, StorageScopeIsTheUserThenTheWorkspaceAsAJsonArray) {
    EXPECT_EQ(WorkspaceProfileUpdateLogic::storageScope({"u1"}, {"w1"}), R"(["u1","w1"])");
    // Two quoted ids of 4 characters, one comma and two brackets make 11, so there is no space
    // after the comma.
    EXPECT_EQ(WorkspaceProfileUpdateLogic::storageScope({"u1"}, {"w1"}).size(), 11U);
    // A quote inside an id is escaped, so it cannot be taken for the end of that id and blur the
    // border between user and workspace.
    EXPECT_EQ(WorkspaceProfileUpdateLogic::storageScope({"a/\"b"}, {"\u000B\u00E9"}),
              "[\"a/\\\"b\",\"\\u000b\u00E9\"]");
    EXPECT_EQ(WorkspaceProfileUpdateLogic::storageKeyPrefix,
              "task-app.workspace-profile-update-attempt.v1");
}

}  // namespace workspace_profile_update_logic_test
}  // namespace quorla::app_logic
