// What a member's avatar shows: an emoji, or an uploaded image at its public address, over the
// member's placeholder colours.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/WorkspaceSharing/MembershipAvatarPaletteEntry.h"
#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

struct MembershipAvatarDisplay {
    struct Emoji {
        std::string emoji;
        MembershipAvatarPaletteEntry palette;

        bool operator==(const Emoji&) const = default;
    };
    struct Image {
        // None when no usable address exists.
        std::optional<std::string> uri;
        MembershipAvatarPaletteEntry palette;

        bool operator==(const Image&) const = default;
    };

    std::variant<Emoji, Image> value;

    bool operator==(const MembershipAvatarDisplay&) const = default;
};

// One object: "kind" ("emoji" or "image"), "emoji" or "uri" (null without an address, present
// either way) and the palette entry's keys. Decoding reads the palette entry, then the kind, then
// the case's key; another kind is corrupt data.
void to_json(nlohmann::ordered_json& json, const MembershipAvatarDisplay& display);
void from_json(const nlohmann::ordered_json& json, MembershipAvatarDisplay& display);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::MembershipAvatarDisplay::Emoji> {
    std::size_t operator()(const quorla::app_logic::MembershipAvatarDisplay::Emoji& emoji) const {
        return quorla::domain::hashFields(emoji.emoji, emoji.palette);
    }
};

template <>
struct std::hash<quorla::app_logic::MembershipAvatarDisplay::Image> {
    std::size_t operator()(const quorla::app_logic::MembershipAvatarDisplay::Image& image) const {
        return quorla::domain::hashFields(image.uri, image.palette);
    }
};

template <>
struct std::hash<quorla::app_logic::MembershipAvatarDisplay> {
    std::size_t operator()(const quorla::app_logic::MembershipAvatarDisplay& display) const {
        return quorla::domain::hashField(display.value);
    }
};
