// The key-value store behind the display preferences.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorla::ui {

// A text, or bytes (the accent's JSON).
using DisplaySettingsValue = std::variant<std::string, std::vector<std::byte>>;

// Met by the application's preferences, their copy for the extensions and in-memory stores.
class DisplaySettingsPersistence {
public:
    virtual ~DisplaySettingsPersistence() = default;

    // The text kept under the key; none when the key is absent or holds bytes.
    [[nodiscard]] virtual std::optional<std::string> string(std::string_view key) const = 0;
    // The bytes kept under the key; none when the key is absent or holds text.
    [[nodiscard]] virtual std::optional<std::vector<std::byte>> data(
        std::string_view key) const = 0;
    // Keeps the value under the key; none removes the key.
    virtual void set(std::optional<DisplaySettingsValue> value, std::string_view key) = 0;
};

}  // namespace quorla::ui
