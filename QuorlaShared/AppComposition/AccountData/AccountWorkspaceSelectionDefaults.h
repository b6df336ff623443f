// The workspace each user selected last, kept in the application's own preferences file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Over the application's file, never the group's: only the application opens accounts. One entry
// per user, never removed: it outlives sign-out and account deletion.
class AccountWorkspaceSelectionDefaults final
    : public app_logic::AccountWorkspaceSelectionPersistence {
public:
    static constexpr std::string_view kKeyPrefix = "quorla.account.lastWorkspace.";

    explicit AccountWorkspaceSelectionDefaults(
        std::shared_ptr<shared_preferences::PreferencesFile> defaults);

    // The prefix followed by the user identifier as it is.
    [[nodiscard]] static std::string key(const domain::UserId& userID);

    [[nodiscard]] std::optional<domain::WorkspaceId> lastWorkspaceID(
        const domain::UserId& userID) const override;
    void setLastWorkspaceID(const domain::WorkspaceId& workspaceID,
                            const domain::UserId& userID) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> defaults_;
};

}  // namespace quorla::app_composition
