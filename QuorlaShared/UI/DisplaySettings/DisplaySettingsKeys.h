// The five keys of the display preferences, shared byte for byte with the extensions.
#pragma once

#include <string_view>

namespace quorla::ui::DisplaySettingsKeys {

// A ThemeMode's raw value.
inline constexpr std::string_view themeMode = "quorla.display.theme-mode";
// A SurfacePalette's raw value.
inline constexpr std::string_view surfacePalette = "quorla.display.surface-palette";
// A DisplayLocalePreference's stored value.
inline constexpr std::string_view locale = "quorla.display.locale";
// The chosen font definition's identifier; absent when no font is chosen.
inline constexpr std::string_view font = "quorla.display.font";
// The AccentPreference's JSON, as bytes.
inline constexpr std::string_view accent = "quorla.display.accent";

}  // namespace quorla::ui::DisplaySettingsKeys
