/*
 * Keeps one mark per workspace in the shared preferences file, reading and writing through the
 * same key(). Marks are set here and never cleared.
 */
#include "AppComposition/Advertising/UserDefaultsWorkspaceAdvertisingStorage.h"

#include <utility>

#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

UserDefaultsWorkspaceAdvertisingStorage::UserDefaultsWorkspaceAdvertisingStorage(
    std::shared_ptr<shared_preferences::PreferencesFile> defaults)
    : defaults_(std::move(defaults)) {}

std::string UserDefaultsWorkspaceAdvertisingStorage::key(const domain::WorkspaceId& workspaceID) {
    // Workspace "w1" gives "quorla.advertising.thresholdExceeded.w1"; changing the prefix would
    // orphan marks already stored.
    return std::string(keyPrefix) + workspaceID.value;
}

bool UserDefaultsWorkspaceAdvertisingStorage::thresholdExceeded(
    const domain::WorkspaceId& workspaceID) {
    // Read as an integer, so a missing key gives 0 and no mark.
    return defaults_->integer(key(workspaceID)) != 0;
}

void UserDefaultsWorkspaceAdvertisingStorage::markThresholdExceeded(
    const domain::WorkspaceId& workspaceID) {
    defaults_->set(QVariant(true), key(workspaceID));
}

}  // namespace quorla::app_composition
