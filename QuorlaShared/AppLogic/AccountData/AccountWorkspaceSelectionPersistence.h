// Where the account data controller remembers, per user, the workspace selected last.
#pragma once

#include <optional>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// Main thread only. The controller writes when a workspace is selected and reads when it opens an
// account with none selected; it never removes a stored value.
class AccountWorkspaceSelectionPersistence {
public:
    virtual ~AccountWorkspaceSelectionPersistence() = default;

    // The workspace last stored for the user; none when nothing is stored.
    [[nodiscard]] virtual std::optional<domain::WorkspaceId> lastWorkspaceID(
        const domain::UserId& userID) const = 0;
    // Stores the workspace as the user's last selection, replacing what was stored.
    virtual void setLastWorkspaceID(const domain::WorkspaceId& workspaceID,
                                    const domain::UserId& userID) = 0;
};

// Remembers nothing, for where no selection is kept between launches.
class NoAccountWorkspaceSelectionPersistence final : public AccountWorkspaceSelectionPersistence {
public:
    [[nodiscard]] std::optional<domain::WorkspaceId> lastWorkspaceID(
        const domain::UserId& /*userID*/) const override {
        return std::nullopt;
    }
    void setLastWorkspaceID(const domain::WorkspaceId& /*workspaceID*/,
                            const domain::UserId& /*userID*/) override {}
};

}  // namespace quorla::app_logic
