// The identifiers of the settings' account rows and of the shared link-account prompt.
#pragma once

#include <string_view>

namespace quorla::ui::SettingsAccountIdentifiers {

inline constexpr std::string_view link = "app-shell-settings-account-link";
inline constexpr std::string_view registered = "app-shell-settings-account-registered";
inline constexpr std::string_view signOut = "app-shell-settings-account-sign-out";
inline constexpr std::string_view signOutProgress = "app-shell-settings-account-sign-out-progress";
// The sign-out confirmation's buttons.
inline constexpr std::string_view signOutCancel = "app-shell-settings-account-sign-out-cancel";
inline constexpr std::string_view signOutConfirm = "app-shell-settings-account-sign-out-confirm";
inline constexpr std::string_view linkRequiredAction = "app-shell-workspace-profile-link-account";

}  // namespace quorla::ui::SettingsAccountIdentifiers
