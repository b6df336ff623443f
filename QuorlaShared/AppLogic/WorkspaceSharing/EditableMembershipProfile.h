// The member profile to set: an avatar and the display name, when the member gives one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/WorkspaceSharing/EditableMembershipAvatar.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::app_logic {

// Plain construction checks nothing; WorkspaceProfileUpdateLogic::createNewSource does.
struct EditableMembershipProfile {
    EditableMembershipAvatar avatar;
    std::optional<domain::CanonicalText> displayName{};

    bool operator==(const EditableMembershipProfile&) const = default;
};

// {"avatar", "displayName"}; the name is always written, null when absent. Decoding requires
// both keys and refuses a pair that fails the profile check ("Invalid Membership Profile."); the
// name is kept as it was read.
void to_json(nlohmann::ordered_json& json, const EditableMembershipProfile& profile);
void from_json(const nlohmann::ordered_json& json, EditableMembershipProfile& profile);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::EditableMembershipProfile> {
    std::size_t operator()(const quorla::app_logic::EditableMembershipProfile& profile) const {
        return quorla::domain::hashFields(profile.avatar, profile.displayName);
    }
};
