// The preferences the application and its share and widget extensions share through their
// application group.
#pragma once

#include <filesystem>

#include "Runtime/BundleInfo.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::shared_preferences {

// Why the group's preferences could not be opened. Thrown as a value.
enum class AppGroupPreferencesStoreError {
    // The information dictionary names no usable group.
    appGroupUnavailable,
    // The group's preferences file cannot be placed or read.
    preferencesUnavailable,
};

// The group's one INI file, `<group container>/Library/Preferences/<group id>.ini`, read afresh on
// every read and flushed on every write, so the three processes see each other's values.
// Thread-safe; a read-modify-write is not atomic.
class AppGroupPreferencesStore final : public PreferencesFile {
public:
    // Opens the file of the group named by `bundle` (the identifier as stored, spaces included)
    // under `containersRoot`. Throws appGroupUnavailable when the bundle names no group,
    // preferencesUnavailable when that name places no file or the file cannot be read.
    AppGroupPreferencesStore(const runtime::BundleInfo& bundle,
                             const std::filesystem::path& containersRoot);
};

}  // namespace quorla::shared_preferences
