// The application's own preferences, kept apart from the group's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"
#include "SharedPreferences/ReviewBannerPersistence.h"

namespace quorla::shared_preferences {

// The review-banner counters in the application's own INI file, before the application connects
// them to the group's store. Thread-safe.
class StandardPreferences final : public ReviewBannerPersistence {
public:
    // Reads and writes the INI file at `file` (created on the first write).
    explicit StandardPreferences(const std::filesystem::path& file);

    [[nodiscard]] std::int64_t integer(std::string_view key) const override;
    [[nodiscard]] double doubleValue(std::string_view key) const override;
    void set(const std::optional<QVariant>& value, std::string_view key) override;

private:
    PreferencesFile file_;
};

}  // namespace quorla::shared_preferences
