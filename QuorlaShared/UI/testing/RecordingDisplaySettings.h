// In-memory display preferences that count the writes made under each key.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "UI/DisplaySettings/PreviewDisplaySettings.h"

namespace quorla::ui::testing {

class RecordingDisplaySettings final : public PreviewDisplaySettings {
public:
    // Counts the call before the base class handles it, so storing an equal value again still adds
    // a write.
    void set(std::optional<DisplaySettingsValue> value, std::string_view key) override {
        // A key's first write creates its entry at zero and raises it to one.
        ++writes[std::string(key)];
        PreviewDisplaySettings::set(std::move(value), key);
    }

    [[nodiscard]] std::size_t writesUnder(std::string_view key) const {
        // Uses find because indexing would add the key; the map's transparent comparison accepts
        // the string_view without a temporary string.
        const auto found = writes.find(key);
        return found == writes.end() ? 0 : found->second;
    }

    [[nodiscard]] std::size_t allWrites() const {
        std::size_t total = 0;
        for (const auto& [key, count] : writes) {
            total += count;
        }
        return total;
    }

    // Writes by key, removals included.
    std::map<std::string, std::size_t, std::less<>> writes;
};

}  // namespace quorla::ui::testing
