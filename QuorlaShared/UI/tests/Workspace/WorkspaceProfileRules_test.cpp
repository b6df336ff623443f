/*
 * Checks the plain rules behind the profile editor without a window: when the emoji grid is in
 * use, what it lists, which palette picks count, what each variant of the editor shows, and how
 * the name counter and the emoji button size are worked out. The functions take values and return
 * values, so most tests are tables of inputs and expected results. Only the palette test runs in
 * steps, feeding each result into the next call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Domain/Workspace/MembershipAvatar.h"
#include "UI/Workspace/WorkspaceProfileAvatarLogic.h"
#include "UI/Workspace/WorkspaceProfileEditorLayout.h"

namespace quorla::ui {
namespace {

using Strings = std::vector<std::string>;

// The order matters, as the expected grids below repeat it.
const Strings kProfileRulesCandidates{"🐶", "🐱", "🐻", "🦊", "🐰", "🐼"};

domain::MembershipAvatar profileRulesEmojiAvatar() {
    return {domain::MembershipAvatar::Emoji{"🐶"}};
}

// Both conditions must hold: a chosen image wins over an emoji avatar, and an avatar of an unknown
// kind counts as no emoji.
TEST(WorkspaceProfileAvatarLogicTest, EmojiModeNeedsAnEmojiAvatarAndNoChosenImage) {
    const domain::MembershipAvatar image{domain::ImageAvatar{}};
    const domain::MembershipAvatar unknown{domain::MembershipAvatar::Unknown{"FRAME", {}}};
    EXPECT_TRUE(WorkspaceProfileAvatarLogic::emojiMode(profileRulesEmojiAvatar(), false));
    EXPECT_FALSE(WorkspaceProfileAvatarLogic::emojiMode(profileRulesEmojiAvatar(), true));
    EXPECT_FALSE(WorkspaceProfileAvatarLogic::emojiMode(image, false));
    EXPECT_FALSE(WorkspaceProfileAvatarLogic::emojiMode(unknown, false));
}

// The grid is the candidates in their order, then the custom picks that aren't among them. The
// current emoji goes in front only if neither list has it. With the picks 🐼 and 🪐 and the emoji 🐶,
// 🐼 is dropped as a candidate already listed, 🪐 goes last and 🐶 keeps its place, which makes 7
// entries.
TEST(WorkspaceProfileAvatarLogicTest,
     TheGridShowsTheCandidatesThenNewCustomPicksWithTheEmojiFirst) {
    struct Case {
        const char* name;
        Strings custom;
        std::string emoji;
        Strings shown;
    };
    const Case cases[] = {
        {"emoji among the candidates", {}, "🐻", kProfileRulesCandidates},
        {"emoji elsewhere", {}, "🦄", {"🦄", "🐶", "🐱", "🐻", "🦊", "🐰", "🐼"}},
        {"emoji a custom pick", {"🪐"}, "🪐", {"🐶", "🐱", "🐻", "🦊", "🐰", "🐼", "🪐"}},
        {"custom pick kept after another choice",
         {"🪐"},
         "🐱",
         {"🐶", "🐱", "🐻", "🦊", "🐰", "🐼", "🪐"}},
        {"custom pick that is a candidate",
         {"🐼", "🪐"},
         "🐶",
         {"🐶", "🐱", "🐻", "🦊", "🐰", "🐼", "🪐"}},
        {"untrimmed emoji is its own entry", {}, " 🐶", {" 🐶", "🐶", "🐱", "🐻", "🦊", "🐰", "🐼"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(WorkspaceProfileAvatarLogic::shownCandidates(kProfileRulesCandidates, each.custom,
                                                               each.emoji),
                  each.shown);
    }
}

// Starts from an empty list and picks four times: 🪐 is added, 🪐 again changes nothing, 🐼 is
// already a candidate, and 🦄 goes to the end. Order of picking is thus kept.
TEST(WorkspaceProfileAvatarLogicTest, APalettePickIsAddedOnceAndOnlyWhenNewToBothLists) {
    Strings custom =
        WorkspaceProfileAvatarLogic::afterPaletteSelection({}, kProfileRulesCandidates, "🪐");
    EXPECT_EQ(custom, Strings{"🪐"});
    custom =
        WorkspaceProfileAvatarLogic::afterPaletteSelection(custom, kProfileRulesCandidates, "🪐");
    EXPECT_EQ(custom, Strings{"🪐"});
    custom =
        WorkspaceProfileAvatarLogic::afterPaletteSelection(custom, kProfileRulesCandidates, "🐼");
    EXPECT_EQ(custom, Strings{"🪐"});
    custom =
        WorkspaceProfileAvatarLogic::afterPaletteSelection(custom, kProfileRulesCandidates, "🦄");
    EXPECT_EQ(custom, (Strings{"🪐", "🦄"}));
}

TEST(WorkspaceProfileAvatarLogicTest, OnlyOneEmojiOfAtMost64BytesIsAValidPick) {
    struct Case {
        const char* text;
        bool valid;
    };
    // What counts is one visible emoji, not one code point: the flag and the hand with a skin tone
    // take two each and pass. A single letter is one character but no emoji, and two emoji in a
    // row are one too many.
    const Case cases[] = {
        {"🪐", true}, {"🇯🇵", true},  {"👍🏽", true}, {"ab", false},
        {"a", false},   {"😀😀", false}, {"", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(WorkspaceProfileAvatarLogic::isValidEmoji(each.text), each.valid);
    }
}

TEST(WorkspaceProfileEditorLayoutTest, EachVariantShowsItsHeaderSectionsAndSave) {
    using Layout = WorkspaceProfileEditorLayout;
    struct Case {
        const char* name;
        std::optional<WorkspaceInvitationProfileShape> invitation;
        bool showSave;
        Layout expected;
    };
    // Each expected layout names the fields that matter for its case and leaves the others at
    // their defaults, so a changed default shows up here. `showSave` sets `toolbarSave` only
    // without an invitation. A required name moves the profile's introduction from the header to a
    // heading section of its own.
    const Case cases[] = {
        {"profile without save", std::nullopt, false, Layout{}},
        {"profile with save", std::nullopt, true, Layout{.toolbarSave = true}},
        {"name first, no profile",
         WorkspaceInvitationProfileShape{.nameRequired = true, .needsProfile = false}, true,
         Layout{.title = Layout::Title::createInvitation,
                .header = Layout::Header::workspaceNameFirst,
                .nameSection = true,
                .profileSections = false,
                .invitationButton = true}},
        {"name first, then the profile",
         WorkspaceInvitationProfileShape{.nameRequired = true, .needsProfile = true}, false,
         Layout{.title = Layout::Title::createInvitation,
                .header = Layout::Header::workspaceNameFirst,
                .nameSection = true,
                .profileHeadingSection = true,
                .profileSections = true,
                .invitationButton = true}},
        {"existing name, profile",
         WorkspaceInvitationProfileShape{.nameRequired = false, .needsProfile = true}, true,
         Layout{.title = Layout::Title::createInvitation,
                .header = Layout::Header::invitationProfile,
                .headerDescription = true,
                .profileSections = true,
                .invitationButton = true}},
        {"existing name, no profile",
         WorkspaceInvitationProfileShape{.nameRequired = false, .needsProfile = false}, true,
         Layout{.title = Layout::Title::createInvitation,
                .header = Layout::Header::createInvitation,
                .profileSections = false,
                .invitationButton = true}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Layout::of(each.invitation, each.showSave), each.expected);
    }
}

TEST(WorkspaceProfileEditorLayoutTest, TheCounterCountsScalarsAsTypedPastTheMaximum) {
    struct Case {
        const char* name;
        std::string text;
        const char* counter;
    };
    // Counts Unicode scalars, not bytes or visible characters: a flag is two scalars and reads 2,
    // though it takes 8 bytes in UTF-8. Blanks count as well, so two in front of Kai and one
    // behind it make 6.
    const Case cases[] = {
        {"empty", "", "0/50"},
        {"digits", "12345678901", "11/50"},
        {"one flag", "🇯🇵", "2/50"},
        {"letter and combining accent", "e\u0301", "2/50"},
        {"untrimmed blanks", "  Kai ", "6/50"},
        {"51 letters", std::string(51, 'k'), "51/50"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(displayNameCounterText(each.text), each.counter);
    }
}

// The size is the given height plus 16, with 44 as the floor: 30.5 gives 46.5, 28 lands exactly on
// 44, and 12 would give 28 and is raised to 44.
TEST(WorkspaceProfileEditorLayoutTest, EmojiButtonsAreAsTallAsTheInputButNeverBelow44) {
    EXPECT_EQ(emojiButtonSize(0), 44);
    EXPECT_EQ(emojiButtonSize(12), 44);
    EXPECT_EQ(emojiButtonSize(28), 44);
    EXPECT_EQ(emojiButtonSize(30.5), 46.5);
}

}  // namespace
}  // namespace quorla::ui
