// The identifiers of the font settings, which alone among the settings do not start with
// "app-shell-".
#pragma once

#include <string_view>

namespace quorla::ui::FontSettingsIdentifiers {

inline constexpr std::string_view open = "settings-font-open";

}  // namespace quorla::ui::FontSettingsIdentifiers
