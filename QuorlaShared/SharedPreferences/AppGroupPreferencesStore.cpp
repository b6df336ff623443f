/*
 * Derives the group's file path from the bundle, creating the folders on the way, and gives it to
 * the base class. The path has to be known before the base is built, so a helper computes it in
 * the initializer list and throws on failure. Readability is checked last, once the base exists.
 */
#include "SharedPreferences/AppGroupPreferencesStore.h"

#include <system_error>

#include "Runtime/AppGroupContainer.h"

namespace quorla::shared_preferences {
namespace {

std::filesystem::path groupPreferencesFile(const runtime::BundleInfo& bundle,
                                           const std::filesystem::path& containersRoot) {
    const auto identifier = runtime::appGroupIdentifier(bundle);
    if (!identifier) {
        throw AppGroupPreferencesStoreError::appGroupUnavailable;
    }
    const auto container = runtime::appGroupContainer(containersRoot, *identifier);
    if (!container) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
    const auto folder = *container / "Library" / "Preferences";
    // The error_code overload does not throw filesystem_error for a failed creation, so the
    // failure can be turned into the store's own error value. Folders that already exist are no
    // error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
    // The suffix is joined as text because replace_extension would turn "group.x" into
    // "group.ini".
    return folder / (*identifier + ".ini");
}

}  // namespace

AppGroupPreferencesStore::AppGroupPreferencesStore(const runtime::BundleInfo& bundle,
                                                   const std::filesystem::path& containersRoot)
    : PreferencesFile(groupPreferencesFile(bundle, containersRoot)) {
    if (!isReadable()) {
        throw AppGroupPreferencesStoreError::preferencesUnavailable;
    }
}

}  // namespace quorla::shared_preferences
