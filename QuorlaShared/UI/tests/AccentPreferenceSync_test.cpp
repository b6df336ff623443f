/*
 * Checks toUserConfigAccent and toAccentPreference, which turn an AccentPreference into a
 * UserConfigAccent and back. A colour is three fractions on one side and hex text on the other,
 * while presets and ink pass through without a check of the name. Writing is strict, with rounded
 * channels and upper-case digits; reading is lenient about length and the first character, and
 * falls back to the preset "orange" for text it can't read. The last test joins both directions
 * over the 256 channel levels.
 */
#include "UI/DisplaySettings/AccentPreferenceSync.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "UI/testing/AccentColorValues.h"

namespace quorla::ui {
namespace {

using firestore::UserConfigAccent;
using testing::accentColor;

TEST(AccentPreferenceSyncTest, ColoursBecomeUpperCaseHexRoundedHalfAwayFromZero) {
    struct HexRow {
        SRGBAccentColor colour;
        std::string expected;
    };
    // A channel is multiplied by 255 and rounded: 0.5 gives 127.5, which goes up to 128, hex 80,
    // and 0.99 gives 252.45, which goes down to FC. Negative zero must print as plain 00, and 0.5
    // / 255 lands on the half and becomes 01.
    const std::vector<HexRow> rows = {
        {accentColor(1.0, 0.5, 0.0), "#FF8000"},
        {accentColor(0.2, 0.4, 0.8), "#3366CC"},
        {accentColor(-0.0, 0.5 / 255, 1.49 / 255), "#000101"},
        {accentColor(0.99, 0.999, 1), "#FCFFFF"},
    };
    for (const HexRow& row : rows) {
        EXPECT_EQ(toUserConfigAccent(AccentPreference::srgb(row.colour)),
                  UserConfigAccent::srgb(row.expected))
            << row.expected;
    }
}

TEST(AccentPreferenceSyncTest, PresetsAndInkCarryOverUnchanged) {
    EXPECT_EQ(toUserConfigAccent(AccentPreference::preset("rose")),
              UserConfigAccent::preset("rose"));
    EXPECT_EQ(toUserConfigAccent(AccentPreference::preset("No such")),
              UserConfigAccent::preset("No such"));
    // A preset that happens to be named "ink" must not turn into the ink kind, in either
    // direction.
    EXPECT_EQ(toUserConfigAccent(AccentPreference::preset("ink")), UserConfigAccent::preset("ink"));
    EXPECT_EQ(toUserConfigAccent(AccentPreference::ink()), UserConfigAccent::ink());
    EXPECT_EQ(toAccentPreference(UserConfigAccent::preset("No such")),
              AccentPreference::preset("No such"));
    EXPECT_EQ(toAccentPreference(UserConfigAccent::preset("ink")), AccentPreference::preset("ink"));
    EXPECT_EQ(toAccentPreference(UserConfigAccent::ink()), AccentPreference::ink());
}

TEST(AccentPreferenceSyncTest, HexTextReadsAsANumberAfterItsFirstCharacter) {
    struct LocalRow {
        std::string_view hex;
        SRGBAccentColor expected;
    };
    // The low 24 bits of the number are the colour, so short text isn't doubled digit by digit as
    // in CSS: "#FFF" is 0x000FFF, giving red 0, green 15 and blue 255.
    const std::vector<LocalRow> rows = {
        {"#ff8000", accentColor(1.0, 128 / 255.0, 0.0)},
        {"#3366CC", accentColor(0.2, 0.4, 0.8)},
        {"#FFF", accentColor(0, 15 / 255.0, 1.0)},
        {"#1", accentColor(0, 0, 1 / 255.0)},
        // Bits 24 to 31 are ignored; leading zeros do not count against the 32 bits.
        {"#AB123456", accentColor(0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0)},
        {"#FFFFFFFF", accentColor(1, 1, 1)},
        {"#00000000FF8000", accentColor(1.0, 128 / 255.0, 0.0)},
        // The first character is dropped whatever it is, a character of several bytes too.
        {"x3366CC", accentColor(0.2, 0.4, 0.8)},
        {"\u00E9"
         "3366CC",
         accentColor(0.2, 0.4, 0.8)},
    };
    for (const LocalRow& row : rows) {
        EXPECT_EQ(toAccentPreference(UserConfigAccent::srgb(std::string(row.hex))),
                  AccentPreference::srgb(row.expected))
            << row.hex;
    }
}

TEST(AccentPreferenceSyncTest, UnreadableHexTextGivesTheDefaultPreset) {
    // "#100000000" is one more than the largest 32-bit number, "#FFFFFFFF", which still reads. The
    // "\xC5" literal is split because a hex escape would swallow the digits behind it.
    for (const std::string_view hex :
         {"", "#", "#GG0000", "#FFFFFFFFFFF", "#100000000", "#+FF8000", "#0xFF8000", "# FF8000",
          "#FF8000 ", "#-1", "#\u0660",
          // Ill-formed UTF-8: a lone lead byte alone, before the digits, after the "#".
          "\xC5",
          "\xC5"
          "FF8000",
          "#\xC5"}) {
        EXPECT_EQ(toAccentPreference(UserConfigAccent::srgb(std::string(hex))),
                  AccentPreference::preset("orange"))
            << hex;
    }
}

TEST(AccentPreferenceSyncTest, SyncedAndLocalFormsUndoEachOtherOnEveryLevel) {
    for (int level = 0; level < 256; ++level) {
        SCOPED_TRACE(level);
        const double component = level / 255.0;
        const std::vector<SRGBAccentColor> colours = {
            accentColor(component, 0, 0),
            accentColor(0, component, 0),
            accentColor(0, 0, component),
        };
        for (const SRGBAccentColor& colour : colours) {
            const UserConfigAccent synced = toUserConfigAccent(AccentPreference::srgb(colour));

            EXPECT_EQ(toAccentPreference(synced), AccentPreference::srgb(colour));
        }
        char hex[8] = {};
        // Level 10 writes "#0A0aF5": mixed case going in, so the way back has to restore upper
        // case. The eight bytes hold "#", six digits and the terminator.
        std::snprintf(hex, sizeof hex, "#%02X%02x%02X", level, level, 255 - level);
        const UserConfigAccent text = UserConfigAccent::srgb(hex);
        std::string upper = hex;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(toUserConfigAccent(toAccentPreference(text)), UserConfigAccent::srgb(upper));
    }
}

}  // namespace
}  // namespace quorla::ui
