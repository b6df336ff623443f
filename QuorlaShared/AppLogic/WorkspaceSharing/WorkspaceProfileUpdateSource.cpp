/*
 * Writes a profile source as a JSON object tagged by kind and rebuilds it from one. Writing picks
 * the keys from the alternative held; reading picks the alternative from the kind and then
 * requires that kind's keys. Workspace ids and display names pass through checking helpers on the
 * way in but are written unchecked, so a source built with an invalid name can be written and then
 * refused when read.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::app_logic {
namespace {

using Source = WorkspaceProfileUpdateSource;

// The same words open the texts made by WorkspaceProfileUpdateLogic::fingerprint, which spells
// them out itself; changing one here does not change it there.
constexpr char kNewProfileSourceKind[] = "NEW";
constexpr char kCopySourceKind[] = "COPY_SOURCE";
constexpr char kCopySourceWithDisplayNameKind[] = "COPY_SOURCE_WITH_DISPLAY_NAME";
constexpr char kPreserveAvatarSourceKind[] = "PRESERVE_AVATAR";

// A missing key or a value that is not a string throws the JSON library's own error; only a string
// that is no valid id reaches the error below.
domain::WorkspaceId sourceWorkspaceId(const nlohmann::ordered_json& json) {
    const auto& member = json.at("workspaceId");
    auto workspaceId = domain::Identifiers::createWorkspaceId(member.get<std::string>());
    if (!workspaceId) {
        domain::throwDataCorrupted(nlohmann::json(member), "Invalid Workspace ID.");
    }
    return std::move(*workspaceId);
}

// A string of 1 to 50 code points, kept as read.
domain::CanonicalText sourceDisplayName(const nlohmann::ordered_json& member) {
    auto name = member.get<std::string>();
    if (!domain::MembershipProfileLogic::validateDisplayName(name)) {
        domain::throwDataCorrupted(nlohmann::json(member), "Invalid Display Name.");
    }
    return {std::move(name)};
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const WorkspaceProfileUpdateSource& source) {
    // Clears whatever the caller's value held. Ordered JSON keeps insertion order, so setting the
    // kind first in each branch makes it the first key.
    json = nlohmann::ordered_json::object();
    if (const auto* newProfile = std::get_if<Source::NewProfile>(&source.value)) {
        json["kind"] = kNewProfileSourceKind;
        json["profile"] = newProfile->profile;
    } else if (const auto* copy = std::get_if<Source::CopySource>(&source.value)) {
        json["kind"] = kCopySourceKind;
        json["workspaceId"] = copy->workspaceId.value;
    } else if (const auto* renamed =
                   std::get_if<Source::CopySourceWithDisplayName>(&source.value)) {
        json["kind"] = kCopySourceWithDisplayNameKind;
        json["workspaceId"] = renamed->workspaceId.value;
        json["displayName"] = renamed->displayName;
    } else {
        // An absent name is written as null, not left out, because reading looks the key up with
        // at(), which throws when it is missing.
        json["kind"] = kPreserveAvatarSourceKind;
        json["displayName"] =
            sync::valueOrNull(std::get<Source::PreserveAvatar>(source.value).displayName);
    }
}

// Each branch builds its alternative completely before assigning it, so a refused object leaves
// the source as it was.
void from_json(const nlohmann::ordered_json& json, WorkspaceProfileUpdateSource& source) {
    const auto& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kNewProfileSourceKind) {
        source.value = Source::NewProfile{json.at("profile").get<EditableMembershipProfile>()};
    } else if (kindText == kCopySourceKind) {
        source.value = Source::CopySource{sourceWorkspaceId(json)};
    } else if (kindText == kCopySourceWithDisplayNameKind) {
        // The id is read before the name, so when both are invalid the id's error is the one
        // reported.
        auto workspaceId = sourceWorkspaceId(json);
        source.value = Source::CopySourceWithDisplayName{std::move(workspaceId),
                                                         sourceDisplayName(json.at("displayName"))};
    } else if (kindText == kPreserveAvatarSourceKind) {
        // Null means no name, but a missing key is an error. This is the only kind whose name may
        // be null.
        const auto& name = json.at("displayName");
        source.value = Source::PreserveAvatar{
            name.is_null() ? std::nullopt : std::optional(sourceDisplayName(name))};
    } else {
        domain::throwDataCorrupted(nlohmann::json(kind), "Unknown profile source kind.");
    }
}

}  // namespace quorla::app_logic
