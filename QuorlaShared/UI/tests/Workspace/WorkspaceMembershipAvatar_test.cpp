/*
 * Checks the logic behind the avatar with plain values and no window. `data` turns a profile, a
 * user id and an optional assets base into TaskListAvatarData; `content` then chooses emoji,
 * picture or placeholder from that, while `discColorPath` and `metrics` supply colour and sizes.
 * Expected palette indexes come from MembershipAvatarDisplayLogic itself, so the tests show that
 * the user's index is passed on, not how it is worked out.
 */
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "Domain/Core/RawValue.h"

namespace quorla::ui {
namespace {

using design_tokens::AvatarSize;
using design_tokens::SemanticColorTokenPath;
using Kind = WorkspaceMembershipAvatarContent::Kind;

// A key of the form that is accepted; "not a key" below is the refused counterpart.
const std::string kKey = "avatars/ABCDEFGHIJKLMNOPQRSTUV/abcdefghij-_0123456789";

// The profile carries a name as well, but no expected value contains it.
domain::MembershipProfile profileWith(domain::MembershipAvatar avatar) {
    return {std::move(avatar), std::string("Ignored name")};
}

domain::MembershipProfile emojiProfile(std::string emoji) {
    return profileWith({domain::MembershipAvatar::Emoji{std::move(emoji)}});
}

// Only the key reaches the expected values; the other fields just complete the image.
domain::MembershipProfile imageProfile(std::string key) {
    domain::ImageAvatar image;
    image.objectKey = std::move(key);
    image.byteSize = 100;
    image.width = 64;
    image.height = 64;
    image.version = 1;
    return profileWith({image});
}

// The palette size 4 is written out here, so a change to the number of disc colours has to be made
// here too.
std::int64_t indexOf(const std::string& userId) {
    return app_logic::MembershipAvatarDisplayLogic::paletteIndex(userId, 4);
}

TEST(WorkspaceMembershipAvatarTest, AnEmojiKeepsItsTextAndTheUsersPaletteIndexOnEveryCall) {
    const domain::UserId user{"u1"};
    ASSERT_NE(indexOf("u1"), 0)
        << "a user whose index is not the default one shows the index is read";

    const TaskListAvatarData first =
        WorkspaceMembershipAvatar::data(emojiProfile(" 🦊\n"), user, std::nullopt);
    const TaskListAvatarData second =
        WorkspaceMembershipAvatar::data(emojiProfile(" 🦊\n"), user, std::nullopt);

    // The spaces and the line break are still in the data. They are trimmed later, when `content`
    // makes the text to show.
    EXPECT_EQ(first, (TaskListAvatarData{TaskListAvatarData::Emoji{" 🦊\n", indexOf("u1")}}));
    EXPECT_EQ(first, second);
}

TEST(WorkspaceMembershipAvatarTest, AnImageReadsTheBaseAndAnUnknownAvatarHasNoAddress) {
    const domain::UserId user{"u2"};
    const std::int64_t index = indexOf("u2");
    struct Case {
        const char* name;
        domain::MembershipProfile profile;
        std::optional<std::string> base;
        TaskListAvatarData expected;
    };
    // Whatever is missing or refused, the result is still an Image with the user's index, so the
    // disc keeps its colour and just the address is absent. With a base, the key follows it after
    // a single slash.
    const Case cases[] = {
        {"no base",
         imageProfile(kKey),
         std::nullopt,
         {TaskListAvatarData::Image{std::nullopt, index}}},
        {"with base",
         imageProfile(kKey),
         "https://assets.example.com/base",
         {TaskListAvatarData::Image{"https://assets.example.com/base/" + kKey, index}}},
        {"refused key",
         imageProfile("not a key"),
         "https://assets.example.com",
         {TaskListAvatarData::Image{std::nullopt, index}}},
        {"unknown",
         profileWith({domain::MembershipAvatar::Unknown{"VIDEO", std::nullopt}}),
         "https://assets.example.com",
         {TaskListAvatarData::Image{std::nullopt, index}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(WorkspaceMembershipAvatar::data(each.profile, user, each.base), each.expected);
    }
}

TEST(WorkspaceMembershipAvatarTest, OnlyAnImageAvatarRefusesABaseThatIsNoHttpsAddress) {
    const domain::UserId user{"u1"};
    const std::optional<std::string> base = "http://assets.example";

    // The image needs the base for its address, so a base that is not https is an error. The emoji
    // below gets the same base and does not use it, so nothing is thrown.
    try {
        (void)WorkspaceMembershipAvatar::data(imageProfile(kKey), user, base);
        ADD_FAILURE() << "an image avatar over a plain http base must throw";
    } catch (const app_logic::MembershipAvatarDisplayError& error) {
        EXPECT_EQ(error, app_logic::MembershipAvatarDisplayError::invalidPublicAssetsBaseURL);
    }

    EXPECT_EQ(WorkspaceMembershipAvatar::data(emojiProfile("🦊"), user, base),
              (TaskListAvatarData{TaskListAvatarData::Emoji{"🦊", indexOf("u1")}}));
}

TEST(WorkspaceMembershipAvatarTest, TheDiscColourFollowsTheRemainderWithTheIndexsSign) {
    struct Case {
        std::int64_t index;
        SemanticColorTokenPath expected;
    };
    // The remainder is C++'s, which keeps the sign: 6 % 4 is 2, the info surface, while -6 % 4 is
    // -2 and shares the colour of 0. Making remainders positive would turn -1 into 3, the warning
    // surface. At the extremes, INT64_MAX leaves 3 and INT64_MIN leaves 0.
    const Case cases[] = {
        {0, SemanticColorTokenPath::accentSubtle},
        {4, SemanticColorTokenPath::accentSubtle},
        {-1, SemanticColorTokenPath::accentSubtle},
        {-3, SemanticColorTokenPath::accentSubtle},
        {-6, SemanticColorTokenPath::accentSubtle},
        {1, SemanticColorTokenPath::statusSuccessSurface},
        {5, SemanticColorTokenPath::statusSuccessSurface},
        {6, SemanticColorTokenPath::statusInfoSurface},
        {7, SemanticColorTokenPath::statusWarningSurface},
        {INT64_MAX, SemanticColorTokenPath::statusWarningSurface},
        {INT64_MIN, SemanticColorTokenPath::accentSubtle},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.index);
        EXPECT_EQ(domain::toRawValue(WorkspaceMembershipAvatar::discColorPath(each.index)),
                  domain::toRawValue(each.expected));
    }
}

TEST(WorkspaceMembershipAvatarTest, EachSizeHasItsSideSymbolAndEmojiSizes) {
    struct Case {
        AvatarSize size;
        WorkspaceMembershipAvatarMetrics expected;
    };
    // The order is side, symbol, emoji. Symbol and emoji differ only at xsmall, 12 and 10, so that
    // is the one row that would notice the two being swapped.
    const Case cases[] = {
        {AvatarSize::xsmall, {20, 12, 10}},     {AvatarSize::small, {32, 16, 16}},
        {AvatarSize::medium, {40, 20, 20}},     {AvatarSize::large, {48, 24, 24}},
        {AvatarSize::extraLarge, {64, 32, 32}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(domain::toRawValue(each.size));
        EXPECT_EQ(WorkspaceMembershipAvatar::metrics(each.size), each.expected);
    }
}

TEST(WorkspaceMembershipAvatarTest, TheContentIsTheTrimmedEmojiThePictureOrThePlaceholder) {
    struct Case {
        const char* name;
        TaskListAvatarData avatar;
        WorkspaceMembershipAvatarContent expected;
    };
    // U+3000 and U+2028 lie outside ASCII, so the trimming has to know Unicode white space; the
    // space between a and b stays. An emoji with nothing left after trimming becomes the
    // placeholder with an empty text.
    const Case cases[] = {
        {"padded emoji", {TaskListAvatarData::Emoji{" 🦊\n", 1}}, {Kind::emoji, "🦊"}},
        {"inner space stays",
         {TaskListAvatarData::Emoji{"\u3000a b\u2028", 1}},
         {Kind::emoji, "a b"}},
        {"blank emoji", {TaskListAvatarData::Emoji{"  ", 1}}, {Kind::placeholder, ""}},
        {"empty emoji", {TaskListAvatarData::Emoji{"", 1}}, {Kind::placeholder, ""}},
        {"picture",
         {TaskListAvatarData::Image{"https://a.example/x.png", 2}},
         {Kind::image, "https://a.example/x.png"}},
        {"no picture", {TaskListAvatarData::Image{std::nullopt, 2}}, {Kind::placeholder, ""}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(WorkspaceMembershipAvatar::content(each.avatar), each.expected);
    }
}

}  // namespace
}  // namespace quorla::ui
