// Which member profile to set: a new one, a copy of the user's profile in another workspace
// (under its own display name or another one), or a new display name beside the current avatar.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/WorkspaceSharing/EditableMembershipProfile.h"
#include "Domain/Core/Hashing.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::app_logic {

struct WorkspaceProfileUpdateSource {
    // Exactly this avatar and display name.
    struct NewProfile {
        EditableMembershipProfile profile;

        bool operator==(const NewProfile&) const = default;
    };
    // The user's profile in the workspace `workspaceId`.
    struct CopySource {
        domain::WorkspaceId workspaceId;

        bool operator==(const CopySource&) const = default;
    };
    // The user's profile in the workspace `workspaceId`, under `displayName`.
    struct CopySourceWithDisplayName {
        domain::WorkspaceId workspaceId;
        domain::CanonicalText displayName;

        bool operator==(const CopySourceWithDisplayName&) const = default;
    };
    // The membership's current avatar with this display name, or none.
    struct PreserveAvatar {
        std::optional<domain::CanonicalText> displayName{};

        bool operator==(const PreserveAvatar&) const = default;
    };

    std::variant<NewProfile, CopySource, CopySourceWithDisplayName, PreserveAvatar> value;

    bool operator==(const WorkspaceProfileUpdateSource&) const = default;
};

// An object whose first key is "kind" ("NEW", "COPY_SOURCE", "COPY_SOURCE_WITH_DISPLAY_NAME",
// "PRESERVE_AVATAR"), followed by "profile", "workspaceId" or "workspaceId" and "displayName", or
// "displayName" (null when absent). Decoding refuses another kind, an empty workspace id
// ("Invalid Workspace ID.") and a display name outside 1 to 50 code points ("Invalid Display
// Name."); keys the kind does not use are ignored and names are kept as they were read.
void to_json(nlohmann::ordered_json& json, const WorkspaceProfileUpdateSource& source);
void from_json(const nlohmann::ordered_json& json, WorkspaceProfileUpdateSource& source);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateSource::NewProfile> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateSource::NewProfile& source) const {
        return quorla::domain::hashField(source.profile);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateSource::CopySource> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateSource::CopySource& source) const {
        return quorla::domain::hashField(source.workspaceId);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateSource::CopySourceWithDisplayName> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateSource::CopySourceWithDisplayName& source)
        const {
        return quorla::domain::hashFields(source.workspaceId, source.displayName);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateSource::PreserveAvatar> {
    std::size_t operator()(
        const quorla::app_logic::WorkspaceProfileUpdateSource::PreserveAvatar& source) const {
        return quorla::domain::hashField(source.displayName);
    }
};

template <>
struct std::hash<quorla::app_logic::WorkspaceProfileUpdateSource> {
    std::size_t operator()(const quorla::app_logic::WorkspaceProfileUpdateSource& source) const {
        return quorla::domain::hashField(source.value);
    }
};
