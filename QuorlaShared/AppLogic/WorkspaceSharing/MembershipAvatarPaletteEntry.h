// One placeholder colour pair of member avatars, in whatever colour form the caller's theme uses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"

namespace quorla::app_logic {

struct MembershipAvatarPaletteEntry {
    std::string backgroundColor;
    std::string foregroundColor;

    bool operator==(const MembershipAvatarPaletteEntry&) const = default;
};

// {"backgroundColor", "foregroundColor"}, both strings.
void to_json(nlohmann::ordered_json& json, const MembershipAvatarPaletteEntry& entry);
void from_json(const nlohmann::ordered_json& json, MembershipAvatarPaletteEntry& entry);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::MembershipAvatarPaletteEntry> {
    std::size_t operator()(const quorla::app_logic::MembershipAvatarPaletteEntry& entry) const {
        return quorla::domain::hashFields(entry.backgroundColor, entry.foregroundColor);
    }
};
