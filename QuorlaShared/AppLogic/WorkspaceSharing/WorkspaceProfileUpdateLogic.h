// The rules a new member profile must pass before it becomes a profile source, and what an update
// attempt is kept under, how it is told apart from another, and what its result decides.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "AppLogic/WorkspaceSharing/EditableMembershipAvatar.h"
#include "AppLogic/WorkspaceSharing/StoredWorkspaceProfileUpdateAttempt.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateFeedback.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateResult.h"
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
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

// The secure-store key of a user's attempt in a workspace is this prefix, ".", and the lower-case
// hexadecimal SHA-256 of the storage scope.
inline constexpr std::string_view storageKeyPrefix = "task-app.workspace-profile-update-attempt.v1";

// The compact JSON array text of the two identifiers, user first: ["u1","w1"].
[[nodiscard]] std::string storageScope(const domain::UserId& userId,
                                       const domain::WorkspaceId& workspaceId);

// The compact JSON array text of the source's kind ("NEW", "COPY_SOURCE",
// "COPY_SOURCE_WITH_DISPLAY_NAME", "PRESERVE_AVATAR"), the target workspace id and the source's
// texts: a new profile's display name (null without one), avatar kind ("EMOJI" or
// "UPLOADED_IMAGE") and emoji or object key; a copy's source workspace id and given name; a kept
// avatar's name (null without one). Texts are taken exactly as given, so white space and the
// normalisation form of a name tell two requests apart.
[[nodiscard]] std::string fingerprint(const domain::WorkspaceId& workspaceId,
                                      const WorkspaceProfileUpdateSource& profileSource);

// The attempt coded in `bytes`, or none for anything its decoding refuses. Never throws.
[[nodiscard]] std::optional<StoredWorkspaceProfileUpdateAttempt> parseStoredAttempt(
    std::string_view bytes);

// Whether the attempt stays stored so that the same update is retried under the same operation
// id: after a stale answer, a refusal of `transactionFailed` or `cleanupSchedulingFailed`, and a
// failure other than `configuration`.
[[nodiscard]] bool shouldRetainAttempt(const WorkspaceProfileUpdateResult& result);

// `profileSaved` (success) for a success, `networkFailed` (error) for a network or unavailable
// failure, `failed` (error) for the other failures; none for a refusal, busy and stale.
[[nodiscard]] std::optional<WorkspaceProfileUpdateFeedback> feedback(
    const WorkspaceProfileUpdateResult& result);

}  // namespace quorla::app_logic::WorkspaceProfileUpdateLogic
