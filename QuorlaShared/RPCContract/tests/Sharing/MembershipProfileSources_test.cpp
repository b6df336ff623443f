/*
 * Checks how a profile choice becomes the source message of a request, or is refused. The same
 * choice goes through two builders, one for a general profile source and one for updating an
 * existing membership profile. They agree on new profiles and on copies under their own name. They
 * part on renamed copies, which the update refuses, and on kept avatars, which just the update
 * accepts.
 */
#include "RPCContract/Sharing/MembershipProfileSources.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
using testing::requestText;
using testing::toHex;

// One code point but four UTF-8 bytes, F0 9F 90 B6, so the rows show that an emoji is not measured
// in bytes.
const std::string kDog = "\U0001F436";
// 53 bytes long, which is the 35 in the expected bytes. Each enclosing length counts its content
// plus inner headers: 37 is 53 + 2, 39 is 55 + 2, and 3F is 57 + 2 plus four bytes for the name
// "Al".
const std::string kObjectKey = "avatars/AAAAAAAAAAAAAAAAAAAAAA/BBBBBBBBBBBBBBBBBBBBBB";

// Each expected string is either hex bytes or a refusal code. Both are spelled out in every row,
// even where they agree, so that a change to one builder's rules shows up against the other.
struct ProfileCase {
    const char* name;
    ProfileChoice choice;
    std::string source;
    std::string updateSource;
};

TEST(MembershipProfileSourcesTest, BuildsEachChoiceOrRefusesIt) {
    // The longest accepted name; one more x is refused. It gives the length byte 32 in the
    // expected hex.
    const std::string fifty(50, 'x');
    const std::string fiftyHex = toHex(fifty);
    // For a new profile, an unset name is allowed and leaves no bytes, since an empty plain string
    // is not serialized, whereas a given "" is refused. For a copy, unset and "" also differ: 1A
    // 00 asks for an empty name, which already counts as a rename. A kept avatar is refused by the
    // general builder before its name is looked at, so a 51-character name still gives
    // KEPT_AVATAR_NOT_ALLOWED there. In an update, an empty or blank kept name gives
    // BLANK_DISPLAY_NAME, not the length error; U+3000, the ideographic space, counts as blank.
    const ProfileCase cases[] = {
        {.name = "emoji without a name sends an empty name",
         .choice = NewProfileChoice{.displayName = {}, .avatar = EmojiAvatarChoice{kDog}},
         .source = "0A 0A 12 08 12 06 0A 04 F0 9F 90 B6",
         .updateSource = "0A 0A 12 08 12 06 0A 04 F0 9F 90 B6"},
        {.name = "named image",
         .choice =
             NewProfileChoice{.displayName = "Al", .avatar = UploadedAvatarChoice{kObjectKey}},
         .source = toHex(fromHex("0A 3F 0A 02 41 6C 12 39 22 37 0A 35") + kObjectKey),
         .updateSource = toHex(fromHex("0A 3F 0A 02 41 6C 12 39 22 37 0A 35") + kObjectKey)},
        {.name = "name of 50 code points",
         .choice = NewProfileChoice{.displayName = fifty, .avatar = EmojiAvatarChoice{kDog}},
         .source = "0A 3E 0A 32 " + fiftyHex + " 12 08 12 06 0A 04 F0 9F 90 B6",
         .updateSource = "0A 3E 0A 32 " + fiftyHex + " 12 08 12 06 0A 04 F0 9F 90 B6"},
        {.name = "name of 51 code points",
         .choice = NewProfileChoice{.displayName = fifty + "x", .avatar = EmojiAvatarChoice{kDog}},
         .source = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH",
         .updateSource = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "empty name given",
         .choice = NewProfileChoice{.displayName = "", .avatar = UploadedAvatarChoice{kObjectKey}},
         .source = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH",
         .updateSource = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "two emoji",
         .choice = NewProfileChoice{.displayName = {}, .avatar = EmojiAvatarChoice{kDog + kDog}},
         .source = "INVALID_EMOJI_GRAPHEME_COUNT",
         .updateSource = "INVALID_EMOJI_GRAPHEME_COUNT"},
        {.name = "a letter for an emoji",
         .choice = NewProfileChoice{.displayName = {}, .avatar = EmojiAvatarChoice{"a"}},
         .source = "INVALID_EMOJI_CHARACTER",
         .updateSource = "INVALID_EMOJI_CHARACTER"},
        {.name = "malformed object key",
         .choice = NewProfileChoice{.displayName = "Al", .avatar = UploadedAvatarChoice{"k"}},
         .source = "INVALID_AVATAR_OBJECT_KEY",
         .updateSource = "INVALID_AVATAR_OBJECT_KEY"},
        {.name = "the name is checked before the avatar",
         .choice = NewProfileChoice{.displayName = "", .avatar = UploadedAvatarChoice{""}},
         .source = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH",
         .updateSource = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "copy under its own name",
         .choice = CopiedProfileChoice{.from = {"w1"}, .displayName = {}},
         .source = "12 04 0A 02 77 31",
         .updateSource = "12 04 0A 02 77 31"},
        {.name = "copy under the empty name",
         .choice = CopiedProfileChoice{.from = {"w1"}, .displayName = ""},
         .source = "12 04 0A 02 77 31 1A 00",
         .updateSource = "RENAMED_COPY_NOT_ALLOWED"},
        {.name = "copy under another name",
         .choice = CopiedProfileChoice{.from = {"w1"}, .displayName = "Bo"},
         .source = "12 04 0A 02 77 31 1A 02 42 6F",
         .updateSource = "RENAMED_COPY_NOT_ALLOWED"},
        {.name = "kept avatar",
         .choice = KeptAvatarProfileChoice{"Al"},
         .source = "KEPT_AVATAR_NOT_ALLOWED",
         .updateSource = "1A 04 0A 02 41 6C"},
        {.name = "kept avatar, name of 50 code points",
         .choice = KeptAvatarProfileChoice{fifty},
         .source = "KEPT_AVATAR_NOT_ALLOWED",
         .updateSource = "1A 34 0A 32 " + fiftyHex},
        {.name = "kept avatar, name of 51 code points",
         .choice = KeptAvatarProfileChoice{fifty + "x"},
         .source = "KEPT_AVATAR_NOT_ALLOWED",
         .updateSource = "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"},
        {.name = "kept avatar, blank name",
         .choice = KeptAvatarProfileChoice{" \t\u3000"},
         .source = "KEPT_AVATAR_NOT_ALLOWED",
         .updateSource = "BLANK_DISPLAY_NAME"},
        {.name = "kept avatar, empty name",
         .choice = KeptAvatarProfileChoice{""},
         .source = "KEPT_AVATAR_NOT_ALLOWED",
         .updateSource = "BLANK_DISPLAY_NAME"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(requestText(makeMembershipProfileSource(row.choice)), row.source);
        EXPECT_EQ(requestText(makeUpdateMembershipProfileSource(row.choice)), row.updateSource);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
