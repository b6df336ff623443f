// A workspace: personal (one owner) or shared (members who joined by invitation), or of a kind
// this client does not recognise, kept as received.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::domain {

enum class WorkspaceKind { personal, shared, unknown };

template <>
struct RawValues<WorkspaceKind> {
    using enum WorkspaceKind;
    static constexpr auto cases = std::to_array<RawValueCase<WorkspaceKind>>({
        {personal, "PERSONAL"},
        {shared, "SHARED"},
        {unknown, "UNKNOWN"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllWorkspaceKinds = allCases<WorkspaceKind>();

// Plain fields, unchecked (WorkspaceLogic validates). `rawKind` is the kind string as received,
// meaningful only for the unknown kind; makeWorkspace keeps that rule.
struct Workspace {
    WorkspaceId id;
    WorkspaceKind kind = WorkspaceKind::shared;
    std::optional<std::string> rawKind;
    std::vector<Membership> memberships;
    std::string name;
    bool compressAttachmentImages = false;

    bool operator==(const Workspace&) const = default;
};

// Builds a workspace unchecked, except that the raw kind is kept only for the unknown kind (and
// is then "UNKNOWN" when none is given).
[[nodiscard]] Workspace makeWorkspace(WorkspaceId id, WorkspaceKind kind,
                                      std::vector<Membership> memberships, std::string name,
                                      bool compressAttachmentImages,
                                      std::optional<std::string> rawKind = std::nullopt);

// The first membership of `userId` in `workspace`, or null when the user is no member.
[[nodiscard]] const Membership* findMembership(const Workspace& workspace, const UserId& userId);

// Keys in field order. "rawKind" is left out when absent and may be missing or null when read;
// every other key is required. Decoding takes the fields as stored, without makeWorkspace's rule.
void to_json(nlohmann::ordered_json& json, const Workspace& workspace);
void from_json(const nlohmann::ordered_json& json, Workspace& workspace);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::Workspace> {
    std::size_t operator()(const quorla::domain::Workspace& workspace) const noexcept {
        return quorla::domain::hashFields(workspace.id, workspace.kind, workspace.rawKind,
                                          workspace.memberships, workspace.name,
                                          workspace.compressAttachmentImages);
    }
};
