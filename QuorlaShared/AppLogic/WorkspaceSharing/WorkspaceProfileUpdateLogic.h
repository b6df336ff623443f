// The rules a new member profile must pass before it becomes a profile source.
#pragma once

#include <expected>
#include <optional>

#include "AppLogic/WorkspaceSharing/EditableMembershipAvatar.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::app_logic::WorkspaceProfileUpdateLogic {

// The display name back unchanged (nothing trimmed), or the first rule broken: an uploaded image
// with an empty object key ("EMPTY_IMAGE_AVATAR_OBJECT_KEY"), then a present name outside 1 to 50
// code points, then the emoji rules of a new profile for an emoji avatar.
[[nodiscard]] std::expected<std::optional<domain::CanonicalText>, domain::DomainError>
checkEditableProfile(const EditableMembershipAvatar& avatar,
                     const std::optional<domain::CanonicalText>& displayName);

// A `NewProfile` source of the checked pair, or the check's error.
[[nodiscard]] std::expected<WorkspaceProfileUpdateSource, domain::DomainError> createNewSource(
    const EditableMembershipAvatar& avatar,
    const std::optional<domain::CanonicalText>& displayName);

}  // namespace quorla::app_logic::WorkspaceProfileUpdateLogic
