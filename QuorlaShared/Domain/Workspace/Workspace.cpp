/*
 * Builds workspaces, looks up members and converts workspaces to and from JSON. The raw kind rule
 * is applied only in makeWorkspace, so a decoded workspace may hold a raw kind beside a known kind
 * until it is rebuilt there.
 */
#include "Domain/Workspace/Workspace.h"

#include <algorithm>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

Workspace makeWorkspace(WorkspaceId id, WorkspaceKind kind, std::vector<Membership> memberships,
                        std::string name, bool compressAttachmentImages,
                        std::optional<std::string> rawKind) {
    if (kind == WorkspaceKind::unknown) {
        // A raw kind that is given stays as it is, even when empty; only an absent one becomes
        // "UNKNOWN".
        rawKind = rawKind.value_or(std::string(toRawValue(WorkspaceKind::unknown)));
    } else {
        rawKind.reset();
    }
    return Workspace{.id = std::move(id),
                     .kind = kind,
                     .rawKind = std::move(rawKind),
                     .memberships = std::move(memberships),
                     .name = std::move(name),
                     .compressAttachmentImages = compressAttachmentImages};
}

const Membership* findMembership(const Workspace& workspace, const UserId& userId) {
    const auto found = std::ranges::find(workspace.memberships, userId, &Membership::userId);
    // The pointer leads into the workspace's own vector, so it holds only while that workspace
    // lives and its memberships are not changed.
    return found == workspace.memberships.end() ? nullptr : &*found;
}

void to_json(nlohmann::ordered_json& json, const Workspace& workspace) {
    json = nlohmann::ordered_json{{"id", workspace.id}, {"kind", toOrderedJson(workspace.kind)}};
    if (workspace.rawKind) {
        // ordered_json appends new keys, so assigning here, before the later fields, puts
        // "rawKind" straight after "kind".
        json["rawKind"] = *workspace.rawKind;
    }
    json["memberships"] = workspace.memberships;
    json["name"] = workspace.name;
    json["compressAttachmentImages"] = workspace.compressAttachmentImages;
}

void from_json(const nlohmann::ordered_json& json, Workspace& workspace) {
    // All fields are read before the assignment, so a missing required key throws and leaves
    // `workspace` untouched.
    workspace =
        Workspace{.id = json.at("id").get<WorkspaceId>(),
                  .kind = fromOrderedJson<WorkspaceKind>(json.at("kind")),
                  .rawKind = optionalMember<std::string>(json, "rawKind"),
                  .memberships = json.at("memberships").get<std::vector<Membership>>(),
                  .name = json.at("name").get<std::string>(),
                  .compressAttachmentImages = json.at("compressAttachmentImages").get<bool>()};
}

}  // namespace quorla::domain
