/*
 * Implements the display preferences over one in-memory map, with a single typed lookup behind
 * both readers. A stored value is returned only to the reader of its own kind.
 */
#include "UI/DisplaySettings/PreviewDisplaySettings.h"

#include <utility>
#include <variant>

namespace quorla::ui {
namespace {

template <class Kind>
std::optional<Kind> previewValueOf(
    const std::map<std::string, DisplaySettingsValue, std::less<>>& values, std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    // A key held as the other kind reads as absent: text stored under a key gives none from
    // data().
    if (const auto* value = std::get_if<Kind>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PreviewDisplaySettings::string(std::string_view key) const {
    return previewValueOf<std::string>(values, key);
}

std::optional<std::vector<std::byte>> PreviewDisplaySettings::data(std::string_view key) const {
    return previewValueOf<std::vector<std::byte>>(values, key);
}

void PreviewDisplaySettings::set(std::optional<DisplaySettingsValue> value, std::string_view key) {
    // None removes the key, and removing an absent key does nothing.
    if (!value) {
        if (const auto found = values.find(key); found != values.end()) {
            values.erase(found);
        }
        return;
    }
    values.insert_or_assign(std::string(key), std::move(*value));
}

}  // namespace quorla::ui
