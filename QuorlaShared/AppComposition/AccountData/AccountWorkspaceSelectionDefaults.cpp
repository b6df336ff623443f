/*
 * Stores one workspace identifier per user as a string preference, reading and writing through the
 * same `key` function, so that what is written for a user is what is later found for that user.
 */
#include "AppComposition/AccountData/AccountWorkspaceSelectionDefaults.h"

#include <utility>

#include <QString>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

AccountWorkspaceSelectionDefaults::AccountWorkspaceSelectionDefaults(
    std::shared_ptr<shared_preferences::PreferencesFile> defaults)
    : defaults_(std::move(defaults)) {}

std::string AccountWorkspaceSelectionDefaults::key(const domain::UserId& userID) {
    // The user identifier "u1" gives "quorla.account.lastWorkspace.u1".
    return std::string(kKeyPrefix) + userID.value;
}

std::optional<domain::WorkspaceId> AccountWorkspaceSelectionDefaults::lastWorkspaceID(
    const domain::UserId& userID) const {
    auto stored = defaults_->string(key(userID));
    if (!stored) {
        return std::nullopt;
    }
    // The stored text is wrapped as it is, with no check that such a workspace still exists.
    return domain::WorkspaceId{std::move(*stored)};
}

void AccountWorkspaceSelectionDefaults::setLastWorkspaceID(const domain::WorkspaceId& workspaceID,
                                                           const domain::UserId& userID) {
    defaults_->set(QVariant(QString::fromStdString(workspaceID.value)), key(userID));
}

}  // namespace quorla::app_composition
