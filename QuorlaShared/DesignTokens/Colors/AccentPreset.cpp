#include "DesignTokens/Colors/AccentPreset.h"

#include <cstddef>

#include "DesignTokens/Colors/HexColorText.h"

namespace quorla::design_tokens {
namespace {

struct PresetColors {
    RGBAColor light;
    RGBAColor dark;
};

// In case order from rose; ink has no colour of its own.
constexpr auto kPresetColors = std::to_array<PresetColors>({
    {hexColor("#A5435A"), hexColor("#E48396")},  // rose
    {hexColor("#A94C2E"), hexColor("#E4896C")},  // coral
    {hexColor("#B64610"), hexColor("#EC6A2C")},  // orange
    {hexColor("#926422"), hexColor("#DCA55E")},  // ochre
    {hexColor("#6A6E2B"), hexColor("#AFB568")},  // olive
    {hexColor("#40734F"), hexColor("#76BA89")},  // moss
    {hexColor("#1B7472"), hexColor("#5BBAB6")},  // teal
    {hexColor("#4F6778"), hexColor("#8FA9BC")},  // slate
    {hexColor("#2863AB"), hexColor("#6CA4EB")},  // blue
    {hexColor("#5451A4"), hexColor("#9394E7")},  // indigo
    {hexColor("#844A83"), hexColor("#C788C4")},  // plum
});
static_assert(kPresetColors.size() + 1 == domain::allCases<AccentPreset>().size());

}  // namespace

std::optional<RGBAColor> color(AccentPreset preset, ThemeColorScheme scheme) {
    if (preset == AccentPreset::ink) {
        return std::nullopt;
    }
    const PresetColors& colors = kPresetColors[static_cast<std::size_t>(preset) - 1];
    return scheme == ThemeColorScheme::light ? colors.light : colors.dark;
}

}  // namespace quorla::design_tokens
