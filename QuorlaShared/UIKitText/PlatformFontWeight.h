// The weights a platform font is drawn in, and the numeric 100 to 900 scale mapped onto them.
#pragma once

namespace quorla::uikit_text {

enum class PlatformFontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy };

// Below 200 ultra light, then one weight per hundred up to semibold at 600; 700 and above bold.
constexpr PlatformFontWeight numericFontWeight(int weight) {
    if (weight < 200) {
        return PlatformFontWeight::ultraLight;
    }
    if (weight < 300) {
        return PlatformFontWeight::thin;
    }
    if (weight < 400) {
        return PlatformFontWeight::light;
    }
    if (weight < 500) {
        return PlatformFontWeight::regular;
    }
    if (weight < 600) {
        return PlatformFontWeight::medium;
    }
    if (weight < 700) {
        return PlatformFontWeight::semibold;
    }
    return PlatformFontWeight::bold;
}

// The text inputs' buckets: those of numericFontWeight, but 800 and above heavy.
constexpr PlatformFontWeight inputFontWeight(int weight) {
    return weight >= 800 ? PlatformFontWeight::heavy : numericFontWeight(weight);
}

}  // namespace quorla::uikit_text
