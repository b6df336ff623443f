// The closed lists of surface palette and accent preset names, and the custom colour rule, that
// decide which user configuration values are accepted. Names compare exactly, letter case included.
#pragma once

#include <array>
#include <string_view>

namespace quorla::firestore {

inline constexpr std::array<std::string_view, 12> userConfigAccentPresetNames = {
    "ink",  "rose", "coral", "orange", "ochre",  "olive",
    "moss", "teal", "slate", "blue",   "indigo", "plum",
};

inline constexpr std::array<std::string_view, 7> userConfigSurfacePaletteNames = {
    "neutral", "warm", "brown", "cool", "rose", "lavender", "sage",
};

// The palette of a configuration that names none the lists accept.
inline constexpr std::string_view kDefaultUserConfigSurfacePalette = "neutral";

bool isUserConfigAccentPresetName(std::string_view name);
bool isUserConfigSurfacePaletteName(std::string_view name);

// Exactly 7 UTF-8 bytes: "#" and six hexadecimal digits in any mix of letter case. The text is
// judged as written: no case folding, no three-digit form.
bool isUserConfigSRGBHex(std::string_view text);

}  // namespace quorla::firestore
