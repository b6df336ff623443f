// The share extension's last chosen mode, remembered in the group's preferences.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::shared_preferences {

class AppGroupPreferencesStore;

// Reads and writes one text under `key` of the group's store; nothing is cached.
class ShareTaskModePreferences {
public:
    static constexpr std::string_view key = "quorla.share.mode";

    explicit ShareTaskModePreferences(std::shared_ptr<AppGroupPreferencesStore> store);

    // The stored text, or absent.
    [[nodiscard]] std::optional<std::string> rawValue() const;
    // Stores `value`; absent removes the key.
    void setRawValue(const std::optional<std::string>& value);

private:
    std::shared_ptr<AppGroupPreferencesStore> store_;
};

}  // namespace quorla::shared_preferences
