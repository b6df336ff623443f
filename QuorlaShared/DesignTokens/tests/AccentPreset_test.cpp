/*
 * Checks the accent presets against literal tables: the colour of each in both schemes, the one
 * preset that has none, and the raw names with their order. Expected colours are parsed from text
 * by colorFromHexText, so a fault in that parser would show up here too.
 */
#include "DesignTokens/Colors/AccentPreset.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "DesignTokens/Colors/HexColorText.h"

namespace quorla::design_tokens {
namespace {

struct PresetTextRow {
    AccentPreset preset;
    std::string_view lightHex;
    std::string_view darkHex;
};

TEST(AccentPresetTest, EveryPresetButInkHasItsTwoOpaqueColours) {
    const std::vector<PresetTextRow> rows = {
        {AccentPreset::rose, "#A5435A", "#E48396"},   {AccentPreset::coral, "#A94C2E", "#E4896C"},
        {AccentPreset::orange, "#B64610", "#EC6A2C"}, {AccentPreset::ochre, "#926422", "#DCA55E"},
        {AccentPreset::olive, "#6A6E2B", "#AFB568"},  {AccentPreset::moss, "#40734F", "#76BA89"},
        {AccentPreset::teal, "#1B7472", "#5BBAB6"},   {AccentPreset::slate, "#4F6778", "#8FA9BC"},
        {AccentPreset::blue, "#2863AB", "#6CA4EB"},   {AccentPreset::indigo, "#5451A4", "#9394E7"},
        {AccentPreset::plum, "#844A83", "#C788C4"},
    };
    // Eleven rows plus ink make twelve. A preset added without a row here stops the test before
    // the loop, so it cannot go unchecked.
    ASSERT_EQ(rows.size() + 1, domain::allCases<AccentPreset>().size());
    for (const PresetTextRow& row : rows) {
        SCOPED_TRACE(domain::toRawValue(row.preset));

        // A preset with no colour fails here as well, because an empty optional equals no colour.
        EXPECT_EQ(color(row.preset, ThemeColorScheme::light),
                  colorFromHexText(row.lightHex).value());
        EXPECT_EQ(color(row.preset, ThemeColorScheme::dark), colorFromHexText(row.darkHex).value());
    }
}

TEST(AccentPresetTest, InkHasNoColourOfItsOwn) {
    // Both schemes are checked, as a caller must handle the empty result in either.
    EXPECT_EQ(color(AccentPreset::ink, ThemeColorScheme::light), std::nullopt);
    EXPECT_EQ(color(AccentPreset::ink, ThemeColorScheme::dark), std::nullopt);
}

TEST(AccentPresetTest, NamesMatchExactlyInDeclarationOrder) {
    constexpr auto rawValues = domain::allRawValues<AccentPreset>();
    const std::vector<std::string_view> names(rawValues.begin(), rawValues.end());

    EXPECT_EQ(names,
              (std::vector<std::string_view>{"ink", "rose", "coral", "orange", "ochre", "olive",
                                             "moss", "teal", "slate", "blue", "indigo", "plum"}));
    EXPECT_EQ(domain::fromRawValue<AccentPreset>("orange"), AccentPreset::orange);
    // Matching is case-sensitive, and unknown text gives an empty result, not a default preset.
    EXPECT_EQ(domain::fromRawValue<AccentPreset>("Orange"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<AccentPreset>(""), std::nullopt);
}

}  // namespace
}  // namespace quorla::design_tokens
