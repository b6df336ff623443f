/*
 * Codes a colour pair as two string keys. The avatar display decodes its palette through this from
 * its own flat object, so other keys there, such as "kind", are left alone.
 */
#include "AppLogic/WorkspaceSharing/MembershipAvatarPaletteEntry.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const MembershipAvatarPaletteEntry& entry) {
    json = nlohmann::ordered_json::object();
    json["backgroundColor"] = entry.backgroundColor;
    json["foregroundColor"] = entry.foregroundColor;
}

void from_json(const nlohmann::ordered_json& json, MembershipAvatarPaletteEntry& entry) {
    entry.backgroundColor = json.at("backgroundColor").get<std::string>();
    entry.foregroundColor = json.at("foregroundColor").get<std::string>();
}

}  // namespace quorla::app_logic
