// The accent as this device keeps it: a preset by name, a custom colour, or ink.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "UI/DisplaySettings/SRGBAccentColor.h"

namespace quorla::ui {

// A preset may name no known preset: it is kept as written, and the store reads it as "orange".
// Ink is a value of its own, so `preset("ink") != ink()`.
struct AccentPreference {
    struct Preset {
        std::string name;
        bool operator==(const Preset&) const = default;
    };
    struct SRGB {
        SRGBAccentColor color;
        bool operator==(const SRGB&) const = default;
    };
    struct Ink {
        bool operator==(const Ink&) const = default;
    };

    std::variant<Preset, SRGB, Ink> value;

    static AccentPreference preset(std::string name) { return {Preset{std::move(name)}}; }
    static AccentPreference srgb(SRGBAccentColor color) { return {SRGB{color}}; }
    static AccentPreference ink() { return {Ink{}}; }
    // The preset "orange".
    static AccentPreference defaultValue() { return preset("orange"); }

    bool operator==(const AccentPreference&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::AccentPreference> {
    std::size_t operator()(const quorla::ui::AccentPreference& preference) const noexcept;
};
