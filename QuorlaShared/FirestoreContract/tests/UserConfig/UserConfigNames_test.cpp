/*
 * Pins down the two lists of configuration names and the text rule for sRGB accents as plain
 * yes-or-no answers.
 */
#include "FirestoreContract/UserConfig/UserConfigNames.h"

#include <gtest/gtest.h>

namespace quorla::firestore {
namespace {

TEST(UserConfigNamesTest, ListsMatchNamesExactly) {
    EXPECT_TRUE(isUserConfigAccentPresetName("ink"));
    EXPECT_TRUE(isUserConfigAccentPresetName("plum"));
    // The lists are separate and matched exactly: "sage" is a palette but no accent preset, and a
    // capital letter or a trailing space is enough to refuse a name.
    EXPECT_FALSE(isUserConfigAccentPresetName("sage"));
    EXPECT_FALSE(isUserConfigAccentPresetName("Orange"));
    EXPECT_TRUE(isUserConfigSurfacePaletteName("neutral"));
    EXPECT_TRUE(isUserConfigSurfacePaletteName("sage"));
    EXPECT_FALSE(isUserConfigSurfacePaletteName("blue"));
    EXPECT_FALSE(isUserConfigSurfacePaletteName("warm "));
    EXPECT_TRUE(isUserConfigSurfacePaletteName(kDefaultUserConfigSurfacePalette));
}

TEST(UserConfigNamesTest, SRGBHexWantsANumberSignAndSixDigitsInSevenBytes) {
    struct HexCase {
        const char* text;
        bool accepted;
    };
    // The row "a#1b2c3" has the right length and one number sign, but not in front, so position
    // counts as well as length.
    const HexCase cases[] = {
        {"#A1B2C3", true},
        {"#a1b2c3", true},
        {"#aB09fE", true},
        {"#abc", false},
        {"a1b2c3", false},
        {"#a1b2c3d", false},
        {"#a1b2g3", false},
        {"", false},
        {"a#1b2c3", false},
        // Seven characters, the last a fullwidth digit: nine bytes.
        {"#a1b2c\xEF\xBC\x93", false},
        // Seven bytes, but a two-byte character among them.
        {"#a1b2\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        // Names the row in a failure, since the expectation is the same line for each.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isUserConfigSRGBHex(c.text), c.accepted);
    }
}

}  // namespace
}  // namespace quorla::firestore
