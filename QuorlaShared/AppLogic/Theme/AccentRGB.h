// An sRGB colour in gamma-encoded components, as accents and palette colours are given.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// Every component is finite and within 0...1 (-0.0 counts as 0).
struct AccentRGB {
    double red = 0;
    double green = 0;
    double blue = 0;

    // The colour, or none when a component is not finite or lies outside 0...1.
    [[nodiscard]] static std::optional<AccentRGB> create(double red, double green, double blue);

    bool operator==(const AccentRGB&) const = default;
};

// The sRGB transfer function: one gamma-encoded component in linear light.
[[nodiscard]] double linearized(double component);

// Coded as {"red", "green", "blue"}. Decoding requires the three numbers (the JSON library's
// errors for a missing or mistyped one) and throws its other_error "Invalid sRGB components" for
// values that create refuses.
void to_json(nlohmann::json& json, const AccentRGB& colour);
void from_json(const nlohmann::json& json, AccentRGB& colour);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::AccentRGB> {
    std::size_t operator()(const quorla::app_logic::AccentRGB& colour) const noexcept;
};
