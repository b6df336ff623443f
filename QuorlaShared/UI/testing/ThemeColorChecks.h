// Reading theme colours in tests: as "#RRGGBB" text, each channel times 255 rounded half up.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "DesignTokens/Colors/RGBAColor.h"

namespace quorla::ui::testing {

inline std::string hexText(const design_tokens::RGBAColor& colour) {
    const auto byte = [](double channel) {
        return static_cast<unsigned>(std::floor(channel * 255 + 0.5));
    };
    char text[8] = {};
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.red), byte(colour.green),
                  byte(colour.blue));
    return text;
}

// True when every channel's byte is within `steps` of the text's.
inline bool withinSteps(const design_tokens::RGBAColor& colour, const std::string& hex, int steps) {
    const auto expected = std::stoul(hex.substr(1), nullptr, 16);
    const int channels[3] = {static_cast<int>((expected >> 16) & 0xFF),
                             static_cast<int>((expected >> 8) & 0xFF),
                             static_cast<int>(expected & 0xFF)};
    const double actual[3] = {colour.red, colour.green, colour.blue};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::floor(actual[i] * 255 + 0.5) - channels[i]) > steps) {
            return false;
        }
    }
    return true;
}

}  // namespace quorla::ui::testing
