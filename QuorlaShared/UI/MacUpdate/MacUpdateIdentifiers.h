// The identifiers of the update sheet and of the settings' update row.
#pragma once

#include <string_view>

namespace quorla::ui::MacUpdateIdentifiers {

// The views point at string literals, which live as long as the program, so they can be copied and
// kept freely.
inline constexpr std::string_view sheet = "settings-mac-update-sheet";
inline constexpr std::string_view title = "settings-mac-update-title";
inline constexpr std::string_view message = "settings-mac-update-message";
inline constexpr std::string_view size = "settings-mac-update-size";
inline constexpr std::string_view informationOnly = "settings-mac-update-information-only";
inline constexpr std::string_view progressBar = "settings-mac-update-progress-bar";
inline constexpr std::string_view progressIndicator = "settings-mac-update-progress-indicator";
inline constexpr std::string_view failure = "settings-mac-update-failure";
inline constexpr std::string_view cancel = "settings-mac-update-cancel";
inline constexpr std::string_view later = "settings-mac-update-later";
inline constexpr std::string_view install = "settings-mac-update-install";
inline constexpr std::string_view close = "settings-mac-update-close";
// MacUpdatePresentation::identifiers lists each constant of this namespace under its own name. A
// constant added here reaches QML only once it has an entry there too.
inline constexpr std::string_view check = "settings-mac-update-check";

}  // namespace quorla::ui::MacUpdateIdentifiers
