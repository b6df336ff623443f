// Display preferences kept in memory, for previews of themed views and for tests.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UI/DisplaySettings/DisplaySettingsPersistence.h"

namespace quorla::ui {

class PreviewDisplaySettings : public DisplaySettingsPersistence {
public:
    [[nodiscard]] std::optional<std::string> string(std::string_view key) const override;
    [[nodiscard]] std::optional<std::vector<std::byte>> data(std::string_view key) const override;
    void set(std::optional<DisplaySettingsValue> value, std::string_view key) override;

    // Everything kept, by key.
    std::map<std::string, DisplaySettingsValue, std::less<>> values;
};

}  // namespace quorla::ui
