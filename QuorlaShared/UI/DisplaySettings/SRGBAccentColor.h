// A custom accent colour chosen by the user.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace quorla::ui {

// Every component is finite and within 0...1 (-0.0 counts as 0), so its synced form is always
// "#" and six hexadecimal digits.
class SRGBAccentColor {
public:
    // The colour, or none when a component is not finite or lies outside 0...1.
    [[nodiscard]] static std::optional<SRGBAccentColor> make(double red, double green, double blue);

    [[nodiscard]] double red() const { return red_; }
    [[nodiscard]] double green() const { return green_; }
    [[nodiscard]] double blue() const { return blue_; }

    bool operator==(const SRGBAccentColor&) const = default;

private:
    SRGBAccentColor(double red, double green, double blue)
        : red_(red), green_(green), blue_(blue) {}

    double red_;
    double green_;
    double blue_;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::SRGBAccentColor> {
    std::size_t operator()(const quorla::ui::SRGBAccentColor& colour) const noexcept;
};
