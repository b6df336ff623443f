/*
 * Checks how a member's profile turns into something to draw: an emoji or an image, with a pair of
 * colours picked from a palette by hashing the user identifier. An image address is built from a
 * configured base and the avatar's object key. A bad base or an empty palette throws, whereas a
 * bad key or an absent base just leaves the image without an address. The resulting display is
 * also written to JSON and read back.
 */
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace membership_avatar_display_logic_test {

using nlohmann::ordered_json;
namespace Logic = MembershipAvatarDisplayLogic;

// Large enough that the slot is the hash itself.
constexpr std::int64_t kWholeHash = std::int64_t{1} << 32;
// A valid key is "avatars/" followed by two segments of 22 characters each; the invalid keys
// further down are small departures from this one.
const std::string kKey = "avatars/ABCDEFGHIJKLMNOPQRSTUV/abcdefghij-_0123456789";
// Each pair is background, then foreground. The size matters as well: with four entries the user
// "abc" lands on index 3, which the resolve test relies on.
const std::vector<MembershipAvatarPaletteEntry> kPalette{
    {"#111", "#fff"}, {"#222", "#eee"}, {"#333", "#ddd"}, {"#444", "#ccc"}};

// Runs the call and hands back the display error it threw, or nullopt if it returned normally, so
// a call that wrongly succeeds fails the comparison. Exceptions of other types are not caught here
// and fail the test by themselves.
template <class Call>
std::optional<MembershipAvatarDisplayError> errorOf(Call call) {
    try {
        call();
    } catch (const MembershipAvatarDisplayError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(MembershipAvatarDisplayLogicTest, TheSlotHashesUnicodeScalars) {
    struct Case {
        std::string userId;
        std::int64_t paletteSize;
        std::int64_t slot;
    };
    // The slot is the 32-bit hash modulo the palette size. For "abc" the hash 0x1A47E90B leaves 3
    // when divided by 4, and 0x6C0B6C44 leaves 0. The rows with the whole hash catch a changed
    // hash that happens to keep the same small remainder.
    const std::vector<Case> cases{
        {"abc", 4, 3},
        {"abc", kWholeHash, 0x1A47E90B},
        {"", 4, 1},
        {"", kWholeHash, 0x811C9DC5},
        // One scalar, not its two UTF-8 bytes.
        {"\u00E9", 4, 0},
        {"\u00E9", kWholeHash, 0x6C0B6C44},
        {"abc", 1, 0},
        // An ill-formed byte reads as U+FFFD.
        {"a\xFF", kWholeHash, Logic::paletteIndex("a\uFFFD", kWholeHash)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.userId + " of " + std::to_string(each.paletteSize));
        EXPECT_EQ(Logic::paletteIndex(each.userId, each.paletteSize), each.slot);
    }
    // A negative size counts as an empty palette too, rather than reaching the modulo.
    for (const std::int64_t size : {0, -1}) {
        EXPECT_EQ(errorOf([size] { (void)Logic::paletteIndex("abc", size); }),
                  MembershipAvatarDisplayError::emptyPalette);
    }
}

TEST(MembershipAvatarDisplayLogicTest, TheAddressIsRebuiltFromANormalisedHttpsBase) {
    struct Case {
        std::string base;
        std::string address;
    };
    // The host is lower-cased, exactly one slash ends the path, and an empty user part, query or
    // fragment is dropped. A port goes only when it is the default of its own scheme: 443
    // disappears under https but stays under http, where 80 disappears. Plain http is accepted
    // here for loopback hosts, and the escape %20 is kept as written.
    const std::vector<Case> cases{
        {"https://Assets.Example.com:443/base", "https://assets.example.com/base/"},
        {"https://assets.example.com/base/", "https://assets.example.com/base/"},
        {"https://assets.example.com", "https://assets.example.com/"},
        {"https://assets.example.com:8443/a%20b", "https://assets.example.com:8443/a%20b/"},
        {"https://@assets.example.com/base?#", "https://assets.example.com/base/"},
        {"http://127.0.0.1:9001/base", "http://127.0.0.1:9001/base/"},
        {"HTTP://LOCALHOST:80", "http://localhost/"},
        {"http://[::1]:443/a", "http://[::1]:443/a/"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.base);
        EXPECT_EQ(Logic::publicImageURL(kKey, each.base), each.address + kKey);
    }
    EXPECT_EQ(Logic::publicImageURL(kKey, std::nullopt), std::nullopt);
}

// Both a good and a bad key must give the base error. If the key were looked at first, the bad one
// would return nullopt and hide the wrong configuration.
TEST(MembershipAvatarDisplayLogicTest, AnInvalidBaseFailsBeforeTheKeyIsRead) {
    // The loopback exception needs the whole host to match, so "localhost.example.com" does not
    // qualify. Unlike the empty parts accepted above, a query, fragment, user name or password
    // with content is refused.
    for (const char* base :
         {"http://assets.example.com", "http://128.0.0.1", "http://localhost.example.com",
          "https://assets.example.com/base?v=1", "https://assets.example.com/base#top",
          "https://user@assets.example.com", "https://:secret@assets.example.com",
          "assets.example.com/base", "not a url"}) {
        SCOPED_TRACE(base);
        for (const std::string& key : {kKey, std::string("not a key")}) {
            EXPECT_EQ(errorOf([&] { (void)Logic::publicImageURL(key, std::string(base)); }),
                      MembershipAvatarDisplayError::invalidPublicAssetsBaseURL);
        }
    }
}

// The first key has a segment of 21 characters, the second a segment too many, and the third the
// right length but a dot, which is outside the allowed characters.
TEST(MembershipAvatarDisplayLogicTest, AnInvalidKeyHasNoAddress) {
    for (const std::string& key :
         {std::string("avatars/ABCDEFGHIJKLMNOPQRSTU/abcdefghij-_0123456789"), kKey + "/extra",
          std::string("avatars/ABCDEFGHIJKLMNOPQRS.UV/abcdefghij-_0123456789")}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Logic::publicImageURL(key, std::string("https://assets.example.com")),
                  std::nullopt);
    }
}

TEST(MembershipAvatarDisplayLogicTest, AProfileResolvesOverTheMembersPaletteEntry) {
    const domain::UserId user{"abc"};
    // Index 3 is the slot of "abc" among four entries, as the hash test shows.
    const auto& entry = kPalette[3];
    const std::optional<std::string> base = "https://assets.example.com";
    const auto profileWith = [](domain::MembershipAvatar avatar) {
        return domain::MembershipProfile{.avatar = std::move(avatar), .displayName = "Ann"};
    };
    const auto unknown =
        profileWith({domain::MembershipAvatar::Unknown{.rawKind = "HOLOGRAM", .rawValue = {}}});
    const auto emoji = profileWith({domain::MembershipAvatar::Emoji{"\U0001F98A"}});
    const auto image = profileWith({domain::ImageAvatar{.objectKey = kKey}});

    // An unknown kind falls back to an image without an address even though a base is given, so
    // the caller still has colours to draw with.
    EXPECT_EQ(Logic::resolve(unknown, user, base, kPalette),
              (MembershipAvatarDisplay{MembershipAvatarDisplay::Image{std::nullopt, entry}}));
    EXPECT_EQ(Logic::resolve(emoji, user, std::nullopt, kPalette),
              (MembershipAvatarDisplay{MembershipAvatarDisplay::Emoji{"\U0001F98A", entry}}));
    EXPECT_EQ(Logic::resolve(image, user, base, kPalette),
              (MembershipAvatarDisplay{
                  MembershipAvatarDisplay::Image{"https://assets.example.com/" + kKey, entry}}));
    EXPECT_EQ(Logic::resolve(image, user, std::nullopt, kPalette),
              (MembershipAvatarDisplay{MembershipAvatarDisplay::Image{std::nullopt, entry}}));

    // An emoji needs no address, yet a bad base still throws, so a configuration error does not
    // depend on which avatar a member happens to have.
    EXPECT_EQ(errorOf([&] {
                  (void)Logic::resolve(emoji, user, std::string("http://assets.example.com"),
                                       kPalette);
              }),
              MembershipAvatarDisplayError::invalidPublicAssetsBaseURL);
    EXPECT_EQ(errorOf([&] { (void)Logic::resolve(emoji, user, base, {}); }),
              MembershipAvatarDisplayError::emptyPalette);
}

TEST(MembershipAvatarDisplayLogicTest, TheDisplayIsOneObjectWithANullAddressWhenThereIsNone) {
    const MembershipAvatarDisplay none{MembershipAvatarDisplay::Image{std::nullopt, kPalette[0]}};
    const MembershipAvatarDisplay image{
        MembershipAvatarDisplay::Image{"https://assets.example.com/" + kKey, kPalette[1]}};
    const MembershipAvatarDisplay emoji{MembershipAvatarDisplay::Emoji{"\U0001F98A", kPalette[2]}};

    // The order of keys is part of the expected text, which ordered_json preserves, and a missing
    // address is written as null instead of being left out.
    EXPECT_EQ(ordered_json(none).dump(),
              R"({"kind":"image","uri":null,"backgroundColor":"#111","foregroundColor":"#fff"})");
    // This is not a raw string because the \U escape would stay unconverted in one.
    EXPECT_EQ(ordered_json(emoji).dump(),
              "{\"kind\":\"emoji\",\"emoji\":\"\U0001F98A\",\"backgroundColor\":\"#333\","
              "\"foregroundColor\":\"#ddd\"}");
    for (const auto& display : {none, image, emoji}) {
        EXPECT_EQ(ordered_json(display).get<MembershipAvatarDisplay>(), display);
    }
    // Reading is strict: "uri" may be null but its key must be present, an unknown kind is
    // refused, and both colours are required.
    for (const char* text :
         {R"({"kind":"image","backgroundColor":"#111","foregroundColor":"#fff"})",
          R"({"kind":"sticker","backgroundColor":"#111","foregroundColor":"#fff"})",
          R"({"kind":"emoji","emoji":"x","backgroundColor":"#111"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)ordered_json::parse(text).get<MembershipAvatarDisplay>(),
                     nlohmann::json::exception);
    }
}

}  // namespace membership_avatar_display_logic_test
}  // namespace quorla::app_logic
