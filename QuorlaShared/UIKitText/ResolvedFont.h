// A font as the interface asks for it, before any platform font object exists.
#pragma once

#include <optional>
#include <string>

#include "UIKitText/PlatformFontWeight.h"

namespace quorla::uikit_text {

// `postScriptName` names a downloaded face, none the system font. `weight` is the weight asked for,
// which the system font is drawn in; a face brings its own, and only a variable one takes
// `variableWeight`, the numeric weight asked for (1 to 1000), on its weight axis. `size` is in
// points (one logical pixel).
struct ResolvedFont {
    std::optional<std::string> postScriptName{};
    double size = 0;
    PlatformFontWeight weight = PlatformFontWeight::regular;
    // Digits of equal width.
    bool tabularDigits = false;
    std::optional<int> variableWeight{};

    bool operator==(const ResolvedFont&) const = default;
};

}  // namespace quorla::uikit_text
