// The identifiers of the font settings, which alone among the settings do not start with
// "app-shell-".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::ui::FontSettingsIdentifiers {

inline constexpr std::string_view open = "settings-font-open";
inline constexpr std::string_view screen = "settings-font-screen";
inline constexpr std::string_view progress = "settings-font-progress";

// "settings-font-" and the family's identifier, or "default" for the system font.
[[nodiscard]] inline std::string row(const std::optional<std::string>& fontID) {
    return "settings-font-" + fontID.value_or("default");
}

}  // namespace quorla::ui::FontSettingsIdentifiers
