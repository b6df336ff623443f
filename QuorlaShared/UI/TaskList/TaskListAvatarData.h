// What a member's avatar shows wherever members appear: an emoji or a picture, each over the
// member's palette colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quorla::ui {

struct TaskListAvatarData {
    // The emoji as stored, not trimmed.
    struct Emoji {
        std::string value;
        std::int64_t paletteIndex = 0;

        bool operator==(const Emoji&) const = default;
    };
    // No URL when there is no picture that can be shown.
    struct Image {
        std::optional<std::string> url;
        std::int64_t paletteIndex = 0;

        bool operator==(const Image&) const = default;
    };

    std::variant<Emoji, Image> value;

    // Both cases carry one.
    [[nodiscard]] std::int64_t paletteIndex() const {
        return std::visit([](const auto& avatar) { return avatar.paletteIndex; }, value);
    }

    bool operator==(const TaskListAvatarData&) const = default;
};

}  // namespace quorla::ui
