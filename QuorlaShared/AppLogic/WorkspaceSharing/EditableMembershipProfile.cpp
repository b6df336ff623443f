/*
 * Writes and reads a profile as JSON, leaving the avatar's form to its own converters. Reading
 * decodes both members into locals, checks them as a pair and only then assigns, so a failure
 * leaves the target unchanged.
 */
#include "AppLogic/WorkspaceSharing/EditableMembershipProfile.h"

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const EditableMembershipProfile& profile) {
    json = nlohmann::ordered_json::object();
    json["avatar"] = profile.avatar;
    json["displayName"] = sync::valueOrNull(profile.displayName);
}

void from_json(const nlohmann::ordered_json& json, EditableMembershipProfile& profile) {
    auto avatar = json.at("avatar").get<EditableMembershipAvatar>();
    auto displayName = sync::requiredNullableMember<domain::CanonicalText>(json, "displayName");
    // Has to come before the moves below, which take the contents of both locals.
    if (!WorkspaceProfileUpdateLogic::checkEditableProfile(avatar, displayName)) {
        domain::throwDataCorrupted(nlohmann::json(json), "Invalid Membership Profile.");
    }
    profile = {.avatar = std::move(avatar), .displayName = std::move(displayName)};
}

}  // namespace quorla::app_logic
