// One downloadable font family: its identifier, its name in the font list and its files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "UIKitText/Fonts/DynamicFontFile.h"

namespace quorla::uikit_text {

struct DynamicFontDefinition {
    // Stored as the user's choice and used as the family's folder name.
    std::string id;
    std::string displayName;
    // In catalogue order; weights distinct.
    std::vector<DynamicFontFile> files;

    // The file nearest to `weight`; of two equally near, the lighter. None without files.
    [[nodiscard]] std::optional<DynamicFontFile> file(int weight) const;

    bool operator==(const DynamicFontDefinition&) const = default;
};

}  // namespace quorla::uikit_text
