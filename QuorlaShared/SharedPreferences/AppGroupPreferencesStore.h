// The preferences the application and its share and widget extensions share through their
// application group.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QVariant>

#include "Runtime/BundleInfo.h"
#include "SharedPreferences/PreferencesFile.h"
#include "SharedPreferences/ReviewBannerPersistence.h"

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
class AppGroupPreferencesStore final : public ReviewBannerPersistence {
public:
    // Opens the file of the group named by `bundle` (the identifier as stored, spaces included)
    // under `containersRoot`. Throws appGroupUnavailable when the bundle names no group,
    // preferencesUnavailable when that name places no file or the file cannot be read.
    AppGroupPreferencesStore(const runtime::BundleInfo& bundle,
                             const std::filesystem::path& containersRoot);

    [[nodiscard]] std::optional<std::string> string(std::string_view key) const;
    [[nodiscard]] std::optional<QByteArray> data(std::string_view key) const;
    [[nodiscard]] std::int64_t integer(std::string_view key) const override;
    [[nodiscard]] double doubleValue(std::string_view key) const override;
    void set(const std::optional<QVariant>& value, std::string_view key) override;

private:
    PreferencesFile defaults_;
};

}  // namespace quorla::shared_preferences
