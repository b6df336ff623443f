// Colours written as "#RRGGBB", the form the colour tables are kept in.
#pragma once

#include <optional>
#include <string_view>

#include "DesignTokens/Colors/RGBAColor.h"
#include "Domain/Text/HexDigit.h"

namespace quorla::design_tokens {

// "#" and six hexadecimal digits, each channel its byte over 255; `alpha` as given, so 0.14 stays
// 0.14 and never becomes a byte's fraction. None for any other text.
constexpr std::optional<RGBAColor> colorFromHexText(std::string_view text, double alpha = 1) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    double channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto high = domain::hexDigitValue(text[1 + 2 * i]);
        const auto low = domain::hexDigitValue(text[2 + 2 * i]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[i] = (*high * 16 + *low) / 255.0;
    }
    return RGBAColor{.red = channels[0], .green = channels[1], .blue = channels[2], .alpha = alpha};
}

// A table's colour; a malformed text fails the build.
consteval RGBAColor hexColor(std::string_view text, double alpha = 1) {
    return colorFromHexText(text, alpha).value();
}

}  // namespace quorla::design_tokens
