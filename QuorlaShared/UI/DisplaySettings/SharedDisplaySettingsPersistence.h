// The application's display preferences: kept in its own preferences file and mirrored into the
// application group's file, which the extensions read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UI/DisplaySettings/DisplaySettingsPersistence.h"
#include "UI/DisplaySettings/SharedDisplaySettingsSnapshot.h"

namespace quorla::shared_preferences {
class AppGroupPreferencesStore;
class PreferencesFile;
}  // namespace quorla::shared_preferences

namespace quorla::ui {

// The application's file is the source of truth and the only one read. The five display keys
// are mirrored once connected: the accent as bytes, the others as text; a value of the other kind
// counts as absent and removes the group's key. Main thread only; both files outlive it.
class SharedDisplaySettingsPersistence final : public DisplaySettingsPersistence {
public:
    // Told after a write changed what the group holds for the extensions.
    using MirrorChanged = std::function<void()>;

    explicit SharedDisplaySettingsPersistence(shared_preferences::PreferencesFile& standard);

    // Keeps `shared` (replacing an earlier one) and copies the five values into it, removing the
    // keys the application's file lacks. From then on `changed` follows every `set` that changes
    // a mirrored value as the extensions read it; the copy itself tells nothing.
    void connect(shared_preferences::AppGroupPreferencesStore& shared, MirrorChanged changed = {});

    [[nodiscard]] std::optional<std::string> string(std::string_view key) const override;
    [[nodiscard]] std::optional<std::vector<std::byte>> data(std::string_view key) const override;
    // Writes the application's file; a display key is then mirrored as that file reads back.
    void set(std::optional<DisplaySettingsValue> value, std::string_view key) override;

    // The group's five display values present in their kind, for an extension's store.
    [[nodiscard]] static SharedDisplaySettingsSnapshot makeExtensionPersistence(
        const shared_preferences::AppGroupPreferencesStore& shared);

private:
    shared_preferences::PreferencesFile& standard_;
    shared_preferences::AppGroupPreferencesStore* shared_ = nullptr;
    MirrorChanged mirrorChanged_;
};

}  // namespace quorla::ui
