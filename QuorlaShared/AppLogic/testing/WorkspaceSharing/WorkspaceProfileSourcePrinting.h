// How test failures show profile sources, profiles and avatars: as their coded form.
#pragma once

#include <ostream>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {

inline void PrintTo(const EditableMembershipAvatar& avatar, std::ostream* out) {
    *out << nlohmann::ordered_json(avatar).dump();
}

inline void PrintTo(const EditableMembershipProfile& profile, std::ostream* out) {
    *out << nlohmann::ordered_json(profile).dump();
}

inline void PrintTo(const WorkspaceProfileUpdateSource& source, std::ostream* out) {
    *out << nlohmann::ordered_json(source).dump();
}

}  // namespace quorla::app_logic
