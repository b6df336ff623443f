// Identifier constants made of other constants at compile time, so a shared part cannot drift.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorla::ui::identifier_internal {

// `first` followed by `second`, stored once for the program.
template <const std::string_view& first, const std::string_view& second>
struct Concatenated {
    static constexpr std::array<char, first.size() + second.size()> storage = [] {
        std::array<char, first.size() + second.size()> joined{};
        std::size_t index = 0;
        for (const char character : first) {
            joined[index++] = character;
        }
        for (const char character : second) {
            joined[index++] = character;
        }
        return joined;
    }();
    static constexpr std::string_view value{storage.data(), storage.size()};
};

template <const std::string_view& first, const std::string_view& second>
inline constexpr std::string_view concatenated = Concatenated<first, second>::value;

// The builders' texts: `parts` one after the other.
inline std::string joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

}  // namespace quorla::ui::identifier_internal

namespace quorla::ui {

// One name that is both a constant (an element's identifier) and a builder (one choice inside
// that element): it reads as its `value` and calls as `build`.
template <class Argument>
struct IdentifierFamily {
    std::string_view value;
    std::string (*build)(Argument);

    constexpr operator std::string_view() const noexcept { return value; }
    [[nodiscard]] std::string operator()(Argument argument) const { return build(argument); }
};

}  // namespace quorla::ui
